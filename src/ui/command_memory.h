// The commands' memory for the run (see core.h).
#pragma once

#include "device/com_dialog.h"
#include "device/ports.h"
#include "device/session.h"
#include "sheet/print_options.h"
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
};

}  // namespace veltrix::ui
