// Commands that talk to a scanner: ports, identify, read, download.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "base/sha256.h"
#include "cli/cli.h"
#include "cli/port_args.h"
#include "device/compare.h"
#include "device/port_access.h"
#include "device/ports.h"
#include "device/protocol.h"
#include "device/session.h"
#include "model/models.h"
#include "shell/settings_file.h"

namespace veltrix::cli {

namespace {

// "/dev/pts/3" -> "pts-3": a file name for what was read on a port. A name never starts with
// "-" (an option to the next program) or "." (a hidden file).
std::string portFileName(const std::string& port) {
  // A starts-with test: only a leading "/dev/" is cut, its five characters, so "/dev/ttyUSB0"
  // gives "ttyUSB0" while "COM3" keeps its whole text.
  std::string name = port.rfind("/dev/", 0) == 0 ? port.substr(5) : port;
  // Every character that is not a letter or digit, '.' or '_' becomes '-': "pts/3" -> "pts-3",
  // "x:1" -> "x-1".
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') c = '-';
  // Only the first character is rewritten, so "-x" becomes "_x" and "..a" becomes "_.a"; an empty
  // name stays empty.
  if (!name.empty() && (name[0] == '-' || name[0] == '.')) name[0] = '_';
  return name;
}

// One file name per port, none used twice in a run ("x:1" and "x-1" would both be "x-1"):
// a later port that collides gets "_2", "_3", ... Compared without regard to case, as the
// file systems of Windows and macOS compare names.
std::vector<std::string> portFileNames(const std::vector<std::string>& ports) {
  std::vector<std::string> names;
  std::set<std::string> taken;
  // Case is folded only for the taken set; the name that is returned keeps the port's own case.
  const auto key = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const auto& port : ports) {
    const std::string base = portFileName(port);
    std::string name = base;
    // insert fails while the folded name is already taken, and each retry appends to the base, not
    // to the last try: ports "x:1", "x-1", "X-1" give "x-1", "x-1_2", "X-1_3".
    for (int n = 2; !taken.insert(key(name)).second; ++n) name = base + "_" + std::to_string(n);
    // Names stay in the order of the ports, so a fleet task can pick its port's file by its task
    // index.
    names.push_back(name);
  }
  return names;
}

std::string hexByte(unsigned v) {
  char s[8];
  // Masking to the low byte keeps the output at two upper-case digits, e.g. 10 -> "0A", well
  // inside the buffer.
  std::snprintf(s, sizeof s, "%02X", v & 0xFF);
  return s;
}

// `ports --check`: one line per port, then what to do; exit 1 when one cannot be opened.
void checkPorts(Context& ctx, const std::vector<std::string>& ports) {
  for (const std::string& port : ports) {
    const Result<PortName> parsed = parsePortName(port);
    // A name that does not parse is reported, and the remaining ports are still checked.
    if (!parsed) {
      ctx.fail("Error", parsed.message());
      continue;
    }
    const PortName& name = *parsed;
    // Only serial names are checked on this machine; other names are listed and leave the exit
    // code alone.
    if (name.scheme != "serial") {
      ctx.out << port << ": not a serial device of this machine; nothing to check\n";
      continue;
    }
    const PortCheck c = checkPortAccess(name.address);
    ctx.out << name.address << ": " << (c.summary.empty() ? "not checked" : c.summary) << "\n";
    if (!c.hint.empty()) ctx.out << c.hint << "\n";
    // A port fails the command only when the check ran (it has a summary) and found access other
    // than Ok; an unchecked port does not fail it.
    if (c.access != PortAccess::Ok && !c.summary.empty()) ctx.exitCode = kFailed;
  }
}

}  // namespace

void addDeviceCommands(CLI::App& app, Context& ctx) {
  // ports
  auto checked = std::make_shared<std::vector<std::string>>();
  auto* ports = app.add_subcommand(
      "ports", "List the serial ports of this machine and whether you can open each");
  ports->add_option("--check", *checked,
                    "Check that you can open PORT (it exists, its group and mode let you in, no "
                    "other program holds it) and say what to do when not");
  ports->callback([&ctx, checked] {
    // With --check, the listing is skipped entirely.
    if (!checked->empty()) return checkPorts(ctx, *checked);
    const auto found = enumeratePorts();
    // Finding nothing is said on stderr and is not a failure: the exit code is untouched.
    if (found.empty()) ctx.err << "No serial ports found.\n";
    for (const auto& p : found) {
      ctx.out << p.path << "\t" << p.description;
      // Where the system keeps permissions on ports: whether this user can open it.
      if (const PortCheck c = checkPortPermissions(p.path); !c.summary.empty())
        ctx.out << "\t" << c.summary;
      ctx.out << "\n";
    }
  });

  // identify
  struct IdentifyArgs {
    LineArgs line;
    bool hash = false;
  };
  auto idArgs = std::make_shared<IdentifyArgs>();
  auto* identify = app.add_subcommand("identify", "Show which scanner answers on a port");
  addFleetLineOptions(identify, idArgs->line);
  identify->add_flag("--hash", idArgs->hash,
                     "Also read the settings and show the SHA-256 of the block (settings_sha256)");
  identify->callback([&ctx, idArgs] {
    if (!collectPorts(ctx, idArgs->line)) return;
    // Several ports, --json or --hash go through the fleet runner, even for a single port with
    // --hash; only one port without them takes the plain path below, which prints Model and
    // Firmware lines.
    if (idArgs->line.ports.size() > 1 || idArgs->line.json || idArgs->hash)
      return runFleet(ctx, idArgs->line, [&](PortTask& task) {
        PortRun& row = task.row;
        ScannerIdentity who;
        row.outcome = identifyScanner(task.env, who);
        // A model id of 0 is an unknown model, so the name the scanner gave is shown instead.
        row.model = who.modelId ? displayName(who.modelId) : who.modelName;
        row.firmware = who.firmwareVersion;
        if (row.outcome != Outcome::Done || !idArgs->hash) return;
        // The settings read needs a model to select in the Document, so an unknown model fails
        // this row instead of being read.
        if (who.modelId == 0) {
          row.outcome = Outcome::Failed;
          row.message = "Error: " + who.modelName + " is not a known model";
          return;
        }
        task.phase("read");
        Document doc;
        doc.selectModel(who.modelId);
        SessionRequest request;
        request.direction = Direction::Read;
        row.outcome = runDeviceSession(doc, request, task.env);
        if (row.outcome != Outcome::Done) return;
        // The hash covers the blockLength() bytes of the model's layout, not the whole block
        // buffer.
        const std::string hash =
            sha256Hex(doc.block.data(), static_cast<std::size_t>(doc.blockLength()));
        // The hash is recorded twice: under the key settings_sha256 and as a note line.
        task.extra["settings_sha256"] = hash;
        task.notes.push_back("settings_sha256 " + hash);
      });
    auto d = makeDevice(ctx, idArgs->line);
    if (!d) return;
    SessionEnv env = d->env();
    ScannerIdentity who;
    const Outcome r = identifyScanner(env, who);
    // finish is given every outcome, failures included, before the Done test.
    finish(ctx, r);
    if (r != Outcome::Done) return;
    ctx.out << "Model: " << (who.modelId ? displayName(who.modelId) : who.modelName)
            << (who.modelId ? "" : " (not a known model)") << "\n";
    ctx.out << "Firmware: " << who.firmwareVersion << "\n";
  });

  // read
  struct ReadArgs {
    LineArgs line;
    std::string model, output;
    bool userDefined = false;
  };
  auto readArgs = std::make_shared<ReadArgs>();
  auto* read = app.add_subcommand("read", "Read the settings of a scanner into a settings file");
  addFleetLineOptions(read, readArgs->line);
  read->add_option("--model", readArgs->model, "Scanner model, e.g. RX05")->required();
  read->add_flag("--user-defined", readArgs->userDefined, "Read the user-defined settings");
  refuseEmptyName(read->add_option("-o,--output", readArgs->output,
                                   "File to write (the model extension is added); with several "
                                   "ports a folder that receives one file per port"))
      ->required();
  read->callback([&ctx, readArgs] {
    // parseModel gives 0 for a model it refuses, and the command stops there.
    const int id = parseModel(ctx, readArgs->model);
    if (id == 0) return;
    // A model whose COM template is Plain has no user-defined settings, so this is refused before
    // any port is opened.
    if (readArgs->userDefined && comTemplateFor(id) == ComTemplate::Plain)
      return void(usage(ctx, readArgs->model + " keeps no user-defined settings"));
    if (!collectPorts(ctx, readArgs->line)) return;
    const bool several = readArgs->line.ports.size() > 1;
    // With --json and one port, the output stays a file path; only several ports make it a folder.
    if (several || readArgs->line.json) {
      std::error_code ec;
      if (several) std::filesystem::create_directories(readArgs->output, ec);
      // Whether the folder exists is judged by is_directory after the creation attempt, so an
      // existing folder is accepted and a file of that name is refused.
      if (several && !std::filesystem::is_directory(readArgs->output))
        return void(ctx.fail("Error", readArgs->output + " is not a folder"));
      // The names are worked out once, before any task runs, so no two ports in the run share a
      // file.
      const std::vector<std::string> names = portFileNames(readArgs->line.ports);
      return runFleet(ctx, readArgs->line, [&](PortTask& task) {
        PortRun& row = task.row;
        SessionEnv& env = task.env;
        task.phase("read");
        Document doc;
        doc.selectModel(id);
        row.model = displayName(id);
        SessionRequest request;
        request.direction = Direction::Read;
        request.readUserDefined = readArgs->userDefined;
        row.outcome = runDeviceSession(doc, request, env);
        row.firmware = doc.firmwareVersion;
        if (row.outcome != Outcome::Done) return;  // a file only after a whole read
        // Each port's file is its collision-free name inside the folder; with one port under
        // --json, it is the -o path itself.
        const auto file = several ? std::filesystem::path(readArgs->output) /
                                        names[static_cast<std::size_t>(task.index)]
                                  : std::filesystem::path(readArgs->output);
        if (Status st = saveSettingsAs(doc, file.string()); !st) {
          row.outcome = Outcome::Failed;
          row.message = st.message;
        } else {
          // The row reports doc.currentPath as the save left it, not the -o text as it was given.
          row.message = doc.currentPath;
          task.extra["file"] = doc.currentPath;
        }
      });
    }
    // One port without --json takes the plain single-device path.
    auto d = makeDevice(ctx, readArgs->line);
    if (!d) return;
    Document doc;
    doc.selectModel(id);
    SessionRequest request;
    request.direction = Direction::Read;
    request.readUserDefined = readArgs->userDefined;
    const Outcome r = d->run(doc, request);
    finish(ctx, r);
    if (r != Outcome::Done) return;  // the file is written only after a whole read
    if (Status st = saveSettingsAs(doc, readArgs->output); !st)
      return void(ctx.fail("Error", st.message));
    ctx.out << doc.currentPath << "\n";
  });

  // download
  struct DownloadArgs {
    LineArgs line;
    std::string path, settings = "current";
    bool verify = false;
  };
  auto dlArgs = std::make_shared<DownloadArgs>();
  auto* download = app.add_subcommand("download", "Download a settings file to a scanner");
  download->add_option("PATH", dlArgs->path, "Settings file")->required();
  addFleetLineOptions(download, dlArgs->line);
  download->add_option("--settings", dlArgs->settings, "current, user or both")
      ->check(CLI::IsMember({"current", "user", "both"}))
      ->capture_default_str();
  download->add_flag(
      "--verify", dlArgs->verify,
      "Read the settings back after the download and report every byte that differs");
  download->callback([&ctx, dlArgs] {
    Document doc;
    if (!loadDocument(ctx, dlArgs->path, doc)) return;
    // Any value other than "user" or "both" maps to Current; IsMember has already limited the
    // value to the three words.
    const SessionKind kind = dlArgs->settings == "user"   ? SessionKind::UserDefined
                             : dlArgs->settings == "both" ? SessionKind::Both
                                                          : SessionKind::Current;
    // Only Current is allowed for a Plain model; "user" and "both" are refused before any port is
    // opened.
    if (kind != SessionKind::Current && comTemplateFor(doc.modelId) == ComTemplate::Plain)
      return void(
          usage(ctx, std::string(modelName(doc.modelId)) + " keeps no user-defined settings"));
    if (!collectPorts(ctx, dlArgs->line)) return;
    SessionRequest request;
    request.direction = Direction::Download;
    request.kind = kind;
    if (dlArgs->line.ports.size() > 1 || dlArgs->line.json) {
      // --verify works only on the single-port path below, so it is refused before the fleet
      // starts.
      if (dlArgs->verify)
        return void(usage(ctx, "--verify takes one port without --json (apply verifies fleets)"));
      return runFleet(ctx, dlArgs->line, [&](PortTask& task) {
        PortRun& row = task.row;
        task.phase("download");
        Document mine = doc;  // a download writes its checksums into the block
        row.model = displayName(mine.modelId);
        row.outcome = runDeviceSession(mine, request, task.env);
        row.firmware = mine.firmwareVersion;
        // Only a download that ran to Done counts as a change in the fleet row.
        task.changed = row.outcome == Outcome::Done;
      });
    }
    auto d = makeDevice(ctx, dlArgs->line);
    if (!d) return;
    // The single-port download works on doc itself, so the checksums it writes are in doc when the
    // verify compares against it.
    const Outcome r = d->run(doc, request);
    finish(ctx, r);
    // Verify runs only after a complete download, and only when it was asked for.
    if (r != Outcome::Done || !dlArgs->verify) return;

    // Read back what the scanner now holds and compare the bytes that travelled.
    std::vector<bool> userReads;
    // There is one read-back per kind that was sent: current gives [false], user gives [true],
    // both gives [false, true], with current first.
    if (kind != SessionKind::UserDefined) userReads.push_back(false);
    if (kind != SessionKind::Current) userReads.push_back(true);
    // The comparison apply makes: the bytes the download sent, and the multicode regions.
    std::size_t differing = 0;
    bool regions = false;
    for (bool user : userReads) {
      // The read-back starts as a copy of the downloaded document, so it has the same model and
      // block layout to read into.
      Document back = doc;
      SessionRequest again;
      again.direction = Direction::Read;
      again.readUserDefined = user;
      const Outcome v = d->run(back, again);
      finish(ctx, v);
      // A read-back that does not finish ends the verify; finish has already reported it.
      if (v != Outcome::Done) return;
      const DownloadComparison c = compareDownload(doc, back);
      const char* which = user ? "user-defined " : "";
      // Every index that compareDownload lists is printed with both values, e.g. "Verify: byte 12:
      // downloaded 0A, scanner holds 00".
      for (const int i : c.blockBytes) {
        const auto at = static_cast<std::size_t>(i);
        ctx.err << "Verify: " << which << "byte " << i << ": downloaded " << hexByte(doc.block[at])
                << ", scanner holds " << hexByte(back.block[at]) << "\n";
      }
      if (c.regions) ctx.err << "Verify: " << which << "the multicode regions differ\n";
      differing += c.blockBytes.size();
      regions = regions || c.regions;
    }
    // Byte differences are reported first and take the place of the regions message; the per-read
    // lines of both kinds were already printed. With 3 differing bytes, the failure reads "3
    // byte(s) differ".
    if (differing > 0)
      return void(ctx.fail("Verify", std::to_string(differing) + " byte(s) differ"));
    if (regions) return void(ctx.fail("Verify", "the multicode regions differ"));
    ctx.out << "Verified: the scanner holds the downloaded settings.\n";
  });
}

}  // namespace veltrix::cli
