#include "core/ClientGlobals.h"
#include "core/program.h"

namespace arx {

namespace {
std::function<void(const std::string&)> observer;
}

void SetCodeSection(const char* name) {
  session.codeSection = name;
  if (observer) observer(session.codeSection);
}

void SetCodeSectionObserver(std::function<void(const std::string&)> watch) {
  observer = std::move(watch);
}

}  // namespace arx
