// The README's command examples, run as written: a wrong example fails here rather than in a
// new user's shell. Ports become the built-in simulated scanner of the example's model; each
// example runs once without its optional [parts] and once with all of them (the first of
// a|b|c alternatives).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include "support/support.h"
#include "veltrix_command.h"

namespace veltrix {
namespace {

// Lines of the README's fenced blocks that run the command-line tool (as `veltrix`,
// `veltrix.exe` or `build/bin/veltrix`).
std::vector<std::string> examples(const std::string& readme) {
  std::vector<std::string> out;
  std::istringstream in(readme);
  std::string line;
  bool fenced = false;
  while (std::getline(in, line)) {
    if (line.rfind("```", 0) == 0) {
      fenced = !fenced;
      continue;
    }
    if (!fenced) continue;
    for (const char* program : {"veltrix ", "veltrix.exe ", "build/bin/veltrix "})
      if (line.rfind(program, 0) == 0) out.push_back(line);
  }
  return out;
}

// The example without its comment, its optional [parts] left out or taken in.
std::string variant(const std::string& line, bool optional) {
  std::string out;
  char quote = 0;
  int depth = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (!quote && c == '#' && i > 0 && line[i - 1] == ' ') break;
    if (!quote && c == '[') {
      ++depth;
      continue;
    }
    if (!quote && c == ']') {
      --depth;
      continue;
    }
    if (c == '\'' || c == '"') quote = quote == c ? 0 : quote ? quote : c;
    if (depth == 0 || optional) out += c;
  }
  return out;
}

// Words as the shell splits them, quotes kept; of the alternatives a|b|c, the first.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  char quote = 0;
  bool quoted = false;
  auto end = [&] {
    if (!quoted && word.find('|') != std::string::npos) word.resize(word.find('|'));
    if (!word.empty()) out.push_back(word);
    word.clear();
    quoted = false;
  };
  for (char c : line) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
      quoted = true;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      end();
      continue;
    }
    word += c;
  }
  end();
  return out;
}

// Ports become sim:MODEL, the model of --model or of a settings file named on the line; a
// device to check becomes `device`, a pseudo-terminal that exists.
std::string command(std::vector<std::string> w, const std::string& device) {
  std::string model = "RX05";
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (w[i] == "--model" && i + 1 < w.size()) model = w[i + 1];
    const auto dot = w[i].rfind(".RX");
    if (dot != std::string::npos && w[i].size() - dot == 5) model = w[i].substr(dot + 1);
  }
  // A port is named once per run: the second device of an example becomes no second port.
  std::set<std::string> ports;
  std::string out = VELTRIX_BIN;
  for (std::size_t i = 1; i < w.size(); ++i) {
    if (w[1] == "ports" && w[i] == "--check" && i + 1 < w.size()) {
      out += " --check " + device;
      ++i;
      continue;
    }
    if (w[i] == "--port" && i + 1 < w.size()) {
      const std::string port = w[i + 1].rfind("sim:", 0) == 0 ? w[i + 1] : "sim:" + model;
      if (ports.insert(port).second) out += " --port " + port;
      ++i;
      continue;
    }
    out += " " + w[i];
  }
  return out;
}

TEST(ReadmeExamples, EveryCommandExampleRuns) {
  const auto lines = examples(test::slurp(README_PATH));
  ASSERT_FALSE(lines.empty()) << "no examples found in " << README_PATH;

  // What the examples read that no example before them writes.
  test::TempDir dir;
  auto setup = [&](const std::string& args) {
    const auto r = test::veltrix(args);
    ASSERT_EQ(r.exitCode, 0) << args << "\n" << r.err;
  };
  setup("new RX05 -o " + dir.file("backup"));
  setup("new RX05 -o " + dir.file("reference"));
  setup("capture picture --port sim:RX15 --model RX15 -o " + dir.file("picture.jpg"));
  test::spit(dir.file("shop.recipe"), "# the shop's volume\nScanner/Beeper Volume=Min\n");
  // The floor's scanner is another than the examples' --port (sim:RX05).
  test::RxsimProcess floor(RXSIM_BIN, "RX05");
  test::spit(dir.file("floor.txt"), floor.path() + "\n");
  test::spit(dir.file("layout.kbt"), std::string(504, '\0'));
  std::filesystem::create_directory(dir.path() / "data");

  for (const auto& line : lines)
    for (bool optional : {false, true}) {
      if (optional && variant(line, true) == variant(line, false)) continue;
      const std::string cmd = "cd '" + dir.path().string() + "' && " +
                              command(words(variant(line, optional)), floor.path());
      const auto r = test::runCommand(cmd);
      EXPECT_EQ(r.exitCode, 0) << line << "\nran: " << cmd << "\n" << r.err;
    }
}

}  // namespace
}  // namespace veltrix
