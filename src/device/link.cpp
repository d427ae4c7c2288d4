/*
 * Implements the PortSettings helpers, the generic stream purge and the message texts for a port
 * that failed to open.
 */
#include "device/link.h"

namespace veltrix {

int PortSettings::baud() const {
  // An index outside kBaudRates falls back to 115200 instead of failing.
  return baudIndex >= 0 && baudIndex < static_cast<int>(kBaudRates.size()) ? kBaudRates[baudIndex]
                                                                           : kBaudRates[0];
}

int PortSettings::bitsPerChar() const {
  // For example, 8N1 gives 1 + 8 + 0 + 1 = 10 bits and 7E2 gives 1 + 7 + 1 + 2 = 11. Any data-bits
  // value other than 7 counts as 8.
  return 1 + (dataBits == 7 ? 7 : 8) + (parity == Parity::None ? 0 : 1) + (stopBits == 2 ? 2 : 1);
}

int baudIndexOf(int baud) {
  for (std::size_t i = 0; i < kBaudRates.size(); ++i)
    if (kBaudRates[i] == baud) return static_cast<int>(i);
  return -1;
}

namespace {
std::string withReason(const char* text, const OpenResult& r) {
  std::string s = text;
  // The system's reason goes on its own line and is added only when there is one.
  if (!r.reason.empty()) s += "\n" + r.reason;
  return s;
}
}  // namespace

void purgeStream(Link& link) {
  uint8_t sink[4096];
  // The purge stops at the first empty or failed read or once kPurgeLimit is reached. The last
  // read can overshoot the limit by up to one buffer.
  for (std::size_t taken = 0; taken < kPurgeLimit;) {
    const int n = link.read(sink, sizeof sink);
    if (n <= 0) break;
    taken += static_cast<std::size_t>(n);
  }
}

OpenMessage openFailureMessage(const OpenResult& r) {
  if (r.error == OpenError::SettingsRefused)
    return {"Error", withReason("Error on setting communication state", r)};
  return {"Error", withReason("Can't open the COM port!", r)};
}

OpenMessage openFailureMessageForMemoryData(const OpenResult& r) {
  if (r.error == OpenError::SettingsRefused)
    return {"Error", withReason("Error on setting communication state!", r)};
  return {"Setting Error",
          withReason("Can't open the COM port. Please confirm that \r\n\r\n 1. Scan the \"Send "
                     "Data\" barcode. \r\n 2. Select the right COM Port.",
                     r)};
}

}  // namespace veltrix
