// The commands' memory for the run (see core.h).
#pragma once

#include <memory>

#include "device/ports.h"
#include "device/session.h"
#include "imaging/naming.h"
#include "sheet/print_options.h"
#include "tools/memory_dialog.h"
#include "ui/core.h"

namespace veltrix::ui {

struct CommandMemory {
  CommandMemory();  // registers the demo scanner ("sim:MODEL")

  SystemClock clock;
  LinkFactory links{clock};
  PortSettings port;  // the COM dialog shows what was chosen last
  SessionKind kind = SessionKind::Current;
  bool readUserDefined = false;
  sheet::PrintOptions print;
  std::unique_ptr<MemoryDialogModel> memoryDialog;  // made on first use: folders, title, modes
  // "2D Image Processing": made on first use with the start-up values.
  std::unique_ptr<imaging::ImageSaveSettings> imageSave;
};

}  // namespace veltrix::ui
