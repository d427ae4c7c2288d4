// Settings files: the block (block-length bytes) followed by the 50-byte multicode regions.
// The model is the file's extension; the block flags follow from the file's length.
#pragma once

#include <string>

#include "base/files.h"
#include "model/document.h"

namespace veltrix {

// The model named by the text after the last "." of the file name (case-sensitive), or 0.
int modelFromPath(const std::string& path);

// Opens a settings file into the document. On failure the document is unchanged.
FileStatus openSettings(Document& doc, const std::string& path);

// Writes the document to its current path (a temporary file renamed over the target, so a
// failed save never destroys the previous file). An empty current path is an error here:
// the front end asks for a name and calls saveSettingsAs.
FileStatus saveSettings(Document& doc);

// Appends "." + model name unless the extension already is exactly the model name, makes that
// the current path, then saves.
FileStatus saveSettingsAs(Document& doc, const std::string& path);

// The name Save As stores to for a chosen name.
std::string withModelExtension(const std::string& path, int modelId);

}  // namespace veltrix
