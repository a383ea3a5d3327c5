#pragma once
// Engine-facing side: creating and shutting down a backend. Only the program
// entry and tests include this.

#include <memory>

#include "platform/platform.h"

namespace arx {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Init() = 0;
  virtual void Shutdown() = 0;
  virtual Platform& platform() = 0;
};

std::unique_ptr<Backend> CreateSdlBackend();
std::unique_ptr<Backend> CreateHeadlessBackend();

}  // namespace arx
