// A hidden command that prints the command table for the shell completion, so a new command or
// option completes without a second list to keep: the build turns its output into the bash
// completion script.
#include <CLI/CLI.hpp>
#include <cctype>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "model/models.h"

namespace veltrix::cli {

namespace {

// "capture picture" -> "capture_picture": a part of a shell variable name.
std::string shellName(const std::string& path) {
  std::string s;
  for (char c : path) s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return s;
}

std::string joined(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

// The words a set-membership check allows ("TEXT:{picture,signature,video}"), space-separated.
std::string choicesOf(const CLI::Option& o) {
  const std::string type = o.get_type_name();
  const auto open = type.find('{'), close = type.rfind('}');
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  std::string words = type.substr(open + 1, close - open - 1);
  for (char& c : words)
    if (c == ',') c = ' ';
  return words;
}

std::vector<const CLI::App*> visibleSubcommands(const CLI::App& app) {
  return app.get_subcommands([](const CLI::App* s) { return !s->get_group().empty(); });
}

// One command's lines: its subcommands, its options, the options that take a value, and the
// names of its positional arguments in order (MODEL, PATH ...), for the script to choose what
// to offer.
void tableOf(std::ostream& out, const CLI::App& app, const std::string& path) {
  std::vector<std::string> subs, options, valued, positionals;
  const std::string name = shellName(path);
  for (const CLI::App* s : visibleSubcommands(app)) subs.push_back(s->get_name());
  for (const CLI::Option* o : app.get_options()) {
    if (const std::string words = choicesOf(*o); !words.empty())
      out << "_veltrix_choices_" << name << "_" << shellName(o->get_name()) << "='" << words
          << "'\n";
    if (o->get_positional() && !o->nonpositional()) {
      positionals.push_back(o->get_name());
      continue;
    }
    if (o->get_group().empty()) continue;  // hidden
    std::vector<std::string> names;
    for (const std::string& n : o->get_snames()) names.push_back("-" + n);
    for (const std::string& n : o->get_lnames()) names.push_back("--" + n);
    for (const std::string& n : names) {
      options.push_back(n);
      if (o->get_items_expected_min() > 0) valued.push_back(n);
    }
  }
  out << "_veltrix_subs_" << name << "='" << joined(subs) << "'\n";
  out << "_veltrix_opts_" << name << "='" << joined(options) << "'\n";
  out << "_veltrix_valued_" << name << "='" << joined(valued) << "'\n";
  out << "_veltrix_args_" << name << "='" << joined(positionals) << "'\n";
  for (const CLI::App* s : visibleSubcommands(app)) tableOf(out, *s, path + "_" + s->get_name());
}

}  // namespace

void addCompletionCommands(CLI::App& app, Context& ctx) {
  auto* table = app.add_subcommand("completion-table", "");
  table->group("");  // for the build, not for people
  table->callback([&app, &ctx] {
    std::vector<std::string> models;
    for (int id = 1; id <= kModelCount; ++id)
      if (isValidModel(id)) models.emplace_back(modelName(id));
    // The model names, and the settings files' extensions, which are the same words.
    ctx.out << "_veltrix_models='" << joined(models) << "'\n";
    tableOf(ctx.out, app, "veltrix");
  });
}

}  // namespace veltrix::cli
