// Finding and loading the recording module at run time.
#include <mutex>

#include "base/os_process.h"
#include "imaging/avi_module.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace veltrix::imaging {

#ifdef _WIN32
// The loader puts this name straight after each search directory, with no separator between them,
// so every directory it is given must already end with a path separator.
const char* const kVideoModuleFile = "veltrix-video.dll";
#else
const char* const kVideoModuleFile = "libveltrix-video.so";
#endif

// Tries the directories in the order given and returns the first module whose veltrix_avi_api
// entry reports VELTRIX_AVI_API_VERSION. Each failed try adds one line to the message, and error
// is written only when nullptr is returned.
const VeltrixAviApi* loadVideoModule(const std::vector<std::string>& dirs, std::string& error) {
#ifdef _WIN32
  (void)dirs;
  error = "video recording is not part of this build (it needs libavformat)";
  return nullptr;
#else
  // dlopen and dlerror are not safe to race: the GUI may record from a worker thread.
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  std::string tried;
  for (const std::string& dir : dirs) {
    // An empty entry would leave only the bare file name, which dlopen looks up on the library
    // search path instead of in a directory.
    if (dir.empty()) continue;
    const std::string path = dir + kVideoModuleFile;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      tried += "\n" + (why ? std::string(why) : path);
      continue;
    }
    using Entry = const VeltrixAviApi* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, "veltrix_avi_api"));
    const VeltrixAviApi* api = entry ? entry() : nullptr;
    // The handle is never closed after a match, so the returned table stays mapped for the rest of
    // the process.
    if (api && api->version == VELTRIX_AVI_API_VERSION) return api;  // stays loaded
    ::dlclose(handle);
    tried += "\n" + path + ": not a recording module of this version";
  }
  error = std::string("video recording needs ") + kVideoModuleFile +
          " beside the program or in ../lib/veltrix/" + tried;
  return nullptr;
#endif
}

const VeltrixAviApi* loadVideoModule(std::string& error) {
  const std::string dir = os::programDir();
  if (dir.empty()) {
    error = "video recording cannot find its module: the program's folder is unknown";
    return nullptr;
  }
  return loadVideoModule({dir, dir + "../lib/veltrix/"}, error);
}

}  // namespace veltrix::imaging
