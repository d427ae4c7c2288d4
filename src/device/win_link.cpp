// Links on Windows: COM ports through the communications API, TCP streams through Winsock,
// and the list of COM ports from the registry. The POSIX counterparts are in fd_link.cpp and
// ports.cpp; both keep the Link contract: reads never block, waits end at their deadline.
#include <winsock2.h>
#include <ws2tcpip.h>
// winsock2.h before windows.h, which would otherwise bring the old winsock.h.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "base/people.h"
#include "device/ports.h"
#include "device/system_links.h"

namespace veltrix {

namespace {

std::string systemReason(DWORD err) {
  char* text = nullptr;
  const DWORD n = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, err, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string s = n ? std::string(text, n) : "error " + std::to_string(err);
  if (text) ::LocalFree(text);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '.'))
    s.pop_back();
  return s;
}

// The write time-out of the line: 5 ms per byte plus 50 ms, as the driver's own time-out.
constexpr DWORD kWriteMsPerByte = 5;
constexpr DWORD kWriteMsConstant = 50;

class Win32SerialLink final : public Link {
 public:
  Win32SerialLink(HANDLE h, Clock& clock, int baud) : h_(h), clock_(clock), baud_(baud) {}
  ~Win32SerialLink() override { ::CloseHandle(h_); }
  Win32SerialLink(const Win32SerialLink&) = delete;
  Win32SerialLink& operator=(const Win32SerialLink&) = delete;

  int write(const uint8_t* data, int n) override {
    if (n <= 0 || data == nullptr) return 0;
    DWORD written = 0;
    if (!::WriteFile(h_, data, static_cast<DWORD>(n), &written, nullptr))
      return written > 0 ? static_cast<int>(written) : -1;
    return static_cast<int>(written);
  }

  int read(uint8_t* buffer, int n) override {
    if (n <= 0 || buffer == nullptr) return 0;
    if (faulted_) return -1;
    int got = 0;
    while (got < n && !ahead_.empty()) {
      buffer[got++] = ahead_.front();
      ahead_.pop_front();
    }
    const DWORD waiting = waitingBytes();
    if (got == n || waiting == 0) return got;
    if (!useTimeouts(0)) return got > 0 ? got : -1;
    DWORD r = 0;
    const DWORD want = std::min<DWORD>(waiting, static_cast<DWORD>(n - got));
    if (!::ReadFile(h_, buffer + got, want, &r, nullptr)) return got > 0 ? got : -1;
    return got + static_cast<int>(r);
  }

  // The driver waits for the first byte up to the time-out we give it; the byte it brings is
  // kept for the next read, so waiting consumes nothing.
  bool waitReadable(int64_t deadlineMs) override {
    if (!ahead_.empty() || faulted_) return true;
    for (;;) {
      if (waitingBytes() > 0) return true;
      if (faulted_) return true;
      const int64_t left = deadlineMs - clock_.nowMs();
      if (left <= 0) return false;
      const DWORD slice = static_cast<DWORD>(std::min<int64_t>(left, 1000));
      if (!useTimeouts(slice)) return true;
      uint8_t b = 0;
      DWORD r = 0;
      const int64_t start = clock_.nowMs();
      if (!::ReadFile(h_, &b, 1, &r, nullptr)) {
        faulted_ = true;
        return true;
      }
      if (r == 1) {
        ahead_.push_back(b);
        return true;
      }
      // A driver that ignores the first-byte time-out returns at once: do not spin on it.
      if (clock_.nowMs() - start < 1) clock_.sleepMs(1);
    }
  }

  // Drops what came in, not what we wrote: the "EXIT" written just before closing must still
  // reach the scanner. Clears the error state the driver holds after a line fault.
  void purge() override {
    ahead_.clear();
    DWORD errors = 0;
    ::ClearCommError(h_, &errors, nullptr);
    ::PurgeComm(h_, PURGE_RXABORT | PURGE_RXCLEAR);
  }

  int baud() const override { return baud_; }

 private:
  DWORD waitingBytes() {
    DWORD errors = 0;
    COMSTAT stat{};
    if (!::ClearCommError(h_, &errors, &stat)) {
      // A removed USB adapter: every call on the handle fails from now on.
      faulted_ = true;
      return 0;
    }
    return stat.cbInQue;
  }

  // Read time-outs: 0 = return at once with what waits; otherwise wait up to `firstByteMs`
  // for the first byte (MAXDWORD interval and multiplier with a constant: the documented
  // "return as soon as a byte arrives" mode).
  bool useTimeouts(DWORD firstByteMs) {
    if (firstByteMs == current_) return true;
    COMMTIMEOUTS t{};
    t.ReadIntervalTimeout = MAXDWORD;
    t.ReadTotalTimeoutMultiplier = firstByteMs ? MAXDWORD : 0;
    t.ReadTotalTimeoutConstant = firstByteMs;
    t.WriteTotalTimeoutMultiplier = kWriteMsPerByte;
    t.WriteTotalTimeoutConstant = kWriteMsConstant;
    if (!::SetCommTimeouts(h_, &t)) {
      faulted_ = true;
      return false;
    }
    current_ = firstByteMs;
    return true;
  }

  HANDLE h_;
  Clock& clock_;
  int baud_;
  std::deque<uint8_t> ahead_;  // bytes a wait brought in, not yet read
  DWORD current_ = MAXDWORD;   // the read time-out in force (MAXDWORD: not yet set)
  bool faulted_ = false;
};

// Line settings from scratch, as the COM settings dialog chose them.
DCB lineSettingsFor(const PortSettings& s) {
  DCB d{};
  d.DCBlength = sizeof d;
  d.BaudRate = static_cast<DWORD>(s.baud());
  d.fBinary = TRUE;
  d.ByteSize = static_cast<BYTE>(s.dataBits == 7 ? 7 : 8);
  d.Parity = s.parity == Parity::Even ? EVENPARITY : s.parity == Parity::Odd ? ODDPARITY : NOPARITY;
  d.fParity = s.parity != Parity::None;
  d.StopBits = s.stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
  d.fDtrControl = DTR_CONTROL_ENABLE;
  // None clears all three flow controls; each choice clears the other two. RTS itself is
  // raised after the settings (raiseModemLines).
  d.fRtsControl = RTS_CONTROL_DISABLE;
  if (s.flow == FlowControl::Hardware) {
    d.fOutxCtsFlow = TRUE;
    d.fRtsControl = RTS_CONTROL_ENABLE;
  }
  if (s.flow == FlowControl::XonXoff) d.fOutX = TRUE;  // we stop sending on XOFF
  d.XonChar = static_cast<char>(kXon);
  d.XoffChar = static_cast<char>(kXoff);
  return d;
}

void raiseModemLines(HANDLE h) {
  // Some drivers (and Wine on a pseudo-terminal) refuse these; the line works without them.
  (void)::EscapeCommFunction(h, SETRTS);
  (void)::EscapeCommFunction(h, SETDTR);
}

// Winsock must be started once per process before any socket call.
bool startWinsock() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    WSADATA data;
    ok = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
  });
  return ok;
}

class WinsockLink final : public Link {
 public:
  WinsockLink(SOCKET s, Clock& clock) : s_(s), clock_(clock) {}
  ~WinsockLink() override { ::closesocket(s_); }
  WinsockLink(const WinsockLink&) = delete;
  WinsockLink& operator=(const WinsockLink&) = delete;

  int write(const uint8_t* data, int n) override {
    if (n <= 0 || data == nullptr) return 0;
    const int64_t deadline = clock_.nowMs() + kWriteMsPerByte * n + kWriteMsConstant;
    int written = 0;
    while (written < n) {
      const int r = ::send(s_, reinterpret_cast<const char*>(data + written), n - written, 0);
      if (r > 0) {
        written += r;
        continue;
      }
      if (r == SOCKET_ERROR && ::WSAGetLastError() != WSAEWOULDBLOCK)
        return written > 0 ? written : -1;
      const int64_t left = deadline - clock_.nowMs();
      if (left <= 0) break;
      if (!waitFor(false, left)) break;
    }
    return written;
  }

  int read(uint8_t* buffer, int n) override {
    if (n <= 0 || buffer == nullptr) return 0;
    const int r = ::recv(s_, reinterpret_cast<char*>(buffer), n, 0);
    if (r > 0) return r;
    if (r == 0) return -1;  // the other end closed the stream
    return ::WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
  }

  bool waitReadable(int64_t deadlineMs) override {
    for (;;) {
      const int64_t left = deadlineMs - clock_.nowMs();
      if (waitFor(true, left > 0 ? left : 0)) return true;
      if (clock_.nowMs() >= deadlineMs) return false;
    }
  }

  void purge() override { purgeStream(*this); }

  int baud() const override { return 115200; }

 private:
  // True when the socket is readable (or writable), closed or in error before `ms` run out.
  bool waitFor(bool readable, int64_t ms) {
    fd_set set, errors;
    FD_ZERO(&set);
    FD_ZERO(&errors);
    FD_SET(s_, &set);
    FD_SET(s_, &errors);
    timeval tv{static_cast<long>(ms / 1000), static_cast<long>((ms % 1000) * 1000)};
    const int r = ::select(0, readable ? &set : nullptr, readable ? nullptr : &set, &errors, &tv);
    return r != 0;
  }

  SOCKET s_;
  Clock& clock_;
};

}  // namespace

OpenResult openSerialLink(const std::string& path, const PortSettings& settings, Clock& clock) {
  OpenResult result;
  // No sharing: a second program (or a second open of ours) gets "access denied".
  HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = ::GetLastError();
    result.error = OpenError::CannotOpen;
    result.reason =
        path + ": " +
        (err == ERROR_ACCESS_DENIED ? std::string("the port is in use by another program")
                                    : systemReason(err));
    return result;
  }
  raiseModemLines(h);
  (void)::SetupComm(h, 512, 1024);
  DCB dcb = lineSettingsFor(settings);
  if (!::SetCommState(h, &dcb)) {
    result.error = OpenError::SettingsRefused;
    result.reason = path + ": " + systemReason(::GetLastError());
    ::CloseHandle(h);
    return result;
  }
  COMMTIMEOUTS t{};
  t.ReadIntervalTimeout = MAXDWORD;  // reads return at once with what waits
  t.WriteTotalTimeoutMultiplier = kWriteMsPerByte;
  t.WriteTotalTimeoutConstant = kWriteMsConstant;
  if (!::SetCommTimeouts(h, &t)) {
    result.error = OpenError::SettingsRefused;
    result.reason = path + ": " + systemReason(::GetLastError());
    ::CloseHandle(h);
    return result;
  }
  raiseModemLines(h);
  ::PurgeComm(h, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
  result.link = std::make_unique<Win32SerialLink>(h, clock, settings.baud());
  return result;
}

OpenResult openTcpLink(const std::string& hostPort, Clock& clock, const std::string& scheme) {
  const Result<HostPort> split = splitHostPort(scheme, hostPort);
  if (!split) return openFailure(OpenError::CannotOpen, split.message());
  const std::string& host = split->host;
  const std::string& port = split->port;
  OpenResult result;
  result.error = OpenError::CannotOpen;
  if (!startWinsock()) {
    result.reason = scheme + ":" + hostPort + ": Winsock did not start";
    return result;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (const int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &list); rc != 0) {
    result.reason = scheme + ":" + hostPort + ": " + systemReason(static_cast<DWORD>(rc));
    return result;
  }
  SOCKET s = INVALID_SOCKET;
  DWORD lastErr = WSAECONNREFUSED;
  for (addrinfo* a = list; a != nullptr && s == INVALID_SOCKET; a = a->ai_next) {
    s = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (s == INVALID_SOCKET) {
      lastErr = static_cast<DWORD>(::WSAGetLastError());
      continue;
    }
    u_long nonBlocking = 1;
    ::ioctlsocket(s, FIONBIO, &nonBlocking);
    int err = 0;
    if (::connect(s, a->ai_addr, static_cast<int>(a->ai_addrlen)) == SOCKET_ERROR) {
      err = ::WSAGetLastError();
      if (err == WSAEWOULDBLOCK) {
        // A device server that does not answer in 5 s is as good as absent.
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(s, &writable);
        FD_SET(s, &failed);
        timeval tv{5, 0};
        err = WSAETIMEDOUT;
        if (::select(0, nullptr, &writable, &failed, &tv) > 0) {
          int soErr = 0;
          int len = sizeof soErr;
          ::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soErr), &len);
          err = FD_ISSET(s, &failed) && soErr == 0 ? WSAECONNREFUSED : soErr;
        }
      }
    }
    if (err != 0) {
      lastErr = static_cast<DWORD>(err);
      ::closesocket(s);
      s = INVALID_SOCKET;
    }
  }
  ::freeaddrinfo(list);
  if (s == INVALID_SOCKET) {
    result.reason = scheme + ":" + hostPort + ": " + systemReason(lastErr);
    return result;
  }
  BOOL one = TRUE;
  ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof one);
  result.error = OpenError::None;
  result.link = std::make_unique<WinsockLink>(s, clock);
  return result;
}

// COM ports from HARDWARE\DEVICEMAP\SERIALCOMM: each value maps a driver's device name
// ("\Device\Serial0", "\Device\USBSER000") to the port name the user knows ("COM3").
std::vector<PortInfo> enumeratePorts(const std::string&, const std::string&) {
  std::vector<PortInfo> out;
  HKEY key;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return out;
  for (DWORD i = 0;; ++i) {
    char name[256];
    BYTE data[256];
    DWORD nameLen = sizeof name, dataLen = sizeof data - 1, type = 0;
    const LONG rc = ::RegEnumValueA(key, i, name, &nameLen, nullptr, &type, data, &dataLen);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS || type != REG_SZ) continue;
    data[dataLen] = 0;
    std::string port(reinterpret_cast<const char*>(data));
    while (!port.empty() && port.back() == '\0') port.pop_back();
    std::string device(name, nameLen);
    std::string description = "serial port";
    if (device.find("USB") != std::string::npos || device.find("VCP") != std::string::npos)
      description = "USB serial port";
    else if (device.find("BthModem") != std::string::npos ||
             device.find("BTH") != std::string::npos)
      description = "Bluetooth serial port";
    out.push_back({port, description + " (" + device + ")"});
  }
  ::RegCloseKey(key);
  // COM2 before COM10.
  auto number = [](const std::string& p) { return p.size() > 3 ? std::atoi(p.c_str() + 3) : 0; };
  std::sort(out.begin(), out.end(), [&](const PortInfo& a, const PortInfo& b) {
    return number(a.path) != number(b.path) ? number(a.path) < number(b.path) : a.path < b.path;
  });
  return out;
}

}  // namespace veltrix
