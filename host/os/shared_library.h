// The libraries opened only when first needed (SDL2, cairo, FreeType, fontconfig): the runtime
// name a distribution installs, or the development name beside it; each function looked up
// into its typed slot. A library stays loaded for the rest of the process.
#pragma once

#include <dlfcn.h>

namespace qv::host::os {

// Null when neither name can be loaded.
inline void* OpenSharedLibrary(const char* soname, const char* development_name) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  return library != nullptr ? library : dlopen(development_name, RTLD_NOW | RTLD_LOCAL);
}

// Looks [name] up in [library] into [slot]; false when the library lacks it.
template <typename Function>
bool ResolveFunction(void* library, const char* name, Function*& slot) {
  slot = reinterpret_cast<Function*>(dlsym(library, name));
  return slot != nullptr;
}

}  // namespace qv::host::os
