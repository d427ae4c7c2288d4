// Several scanners at once: one device session per port, each on its own thread with its own
// link, clock, document copy, prompter and progress, so that nothing is shared between them and
// a failing port never stops the others. How the ports are shown and their questions answered
// is the front end's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/people.h"

namespace veltrix {

// What one port's session came to, for the summary.
struct PortRun {
  std::string port;
  std::string model;     // the model the session worked with (or that answered, for identify)
  std::string firmware;  // the version text the scanner reported
  Outcome outcome = Outcome::Failed;
  std::string message;  // the session's last message ("Caption: text"), why it failed
  double seconds = 0;
  std::string result;  // what a Done port came to when "done" says too little ("unchanged")
};

// Runs work(i) for every i in [0, count) on at most `jobs` threads at once and returns when all
// have finished. Each call must touch only its own state.
void runEach(int count, int jobs, const std::function<void(int)>& work);

}  // namespace veltrix
