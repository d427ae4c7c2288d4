// The narrow interface between the program and the recording module (libveltrix-video), the one
// piece that links libavformat. Only a video recording loads it, so no other command pays for
// the hundred-odd libraries the codecs bring in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern "C" {

// Bumped whenever a function below changes: a module of another version is not used.
#define VELTRIX_AVI_API_VERSION 1

struct VeltrixAviApi {
  int version;
  // Creates the AVI file for frames of width x height at `fps` frames a second; null with
  // `error` filled when it cannot.
  void* (*open)(const char* path, int width, int height, int fps, char* error, int errorSize);
  // Writes one frame given as 24-bit DIB rows (bottom-up, BGR, `stride` bytes a row). A frame
  // of another size than the file's is placed at the top-left corner. 0 on failure.
  int (*write)(void* avi, const uint8_t* rows, int stride, int width, int height, char* error,
               int errorSize);
  // Finishes the file and frees `avi`; 0 when the file could not be completed (error filled).
  int (*close)(void* avi, char* error, int errorSize);
};

// The module's one exported symbol.
const VeltrixAviApi* veltrix_avi_api(void);
}

namespace veltrix::imaging {

// The module's file name on this system.
extern const char* const kVideoModuleFile;

// Loads the recording module from the first of `dirs` that holds it (each with a trailing
// separator) and returns its functions, or null with `error` saying what went wrong. A module
// once loaded stays loaded.
const VeltrixAviApi* loadVideoModule(const std::vector<std::string>& dirs, std::string& error);
// The same from where the program's packages put it: beside the program, then in
// ../lib/veltrix/ from the program's folder.
const VeltrixAviApi* loadVideoModule(std::string& error);

}  // namespace veltrix::imaging
