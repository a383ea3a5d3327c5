// Program entry of the desktop client: the real SDL platform.
#include "app/main.h"
#include "platform/backend.h"

int main(int argc, char** argv) {
  auto backend = arx::CreateSdlBackend();
  return arx::RunClient(*backend, argc, argv);
}
