/*
 * Starts a program under Wine and talks to it over two pipes, one line out and one line back for
 * each question. The public calls build a request of words, with paths, sections and keys in hex
 * so that blanks or control bytes cannot break up the line. Ask sends it and waits for the answer,
 * which the caller then parses. Answers carry no label, so questions must be asked one at a time.
 */
#include "tests/differential/kernel32_oracle.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <stdexcept>

#include "tests/support/hex.h"

namespace differential {
namespace {

using test_support::FromHex;
using test_support::ToHex;

// The path as a Windows program sees it: Wine maps drive Z: to the root.
std::string WinePath(const std::string& path) {
  // "/tmp/f1.inf" becomes "Z:\tmp\f1.inf"; the path must be absolute for that to name the same
  // file.
  std::string windows = "Z:" + path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

}  // namespace

Kernel32Oracle::Kernel32Oracle(const std::string& program) {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // The child must not keep the parent's ends: holding the write end of its own input, it would
  // never see that input end.
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string wine = "wine";
  std::string exe = program;
  char* argv[] = {wine.data(), exe.data(), nullptr};
  const int spawned = posix_spawnp(&child_, "wine", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends, or a read would never report the end of output once the
  // program has gone.
  close(in[0]);
  close(out[1]);
  to_child_ = in[1];
  from_child_ = out[0];
  if (spawned != 0) throw std::runtime_error("cannot start wine");
}

Kernel32Oracle::~Kernel32Oracle() {
  close(to_child_);  // the program ends at the end of its input
  close(from_child_);
  // This must follow the close of the input, since the program runs until then and the wait would
  // not return.
  if (child_ > 0) waitpid(child_, nullptr, 0);
}

std::string Kernel32Oracle::Ask(const std::string& request) {
  const std::string line = request + "\n";
  // A pipe may take only part of a long request, so the rest is sent in further rounds.
  for (std::size_t sent = 0; sent < line.size();) {
    const ssize_t n = write(to_child_, line.data() + sent, line.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("the oracle has gone");
    sent += static_cast<std::size_t>(n);
  }
  // A read may bring half a line or more than one. Bytes after the line end stay in pending_ for
  // the next call.
  for (;;) {
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string answer = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (!answer.empty() && answer.back() == '\r') answer.pop_back();
      return answer;
    }
    char buffer[65536];
    const ssize_t n = read(from_child_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("the oracle has gone");
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

std::vector<Read> Kernel32Oracle::ReadValues(const std::string& file, const std::string& section,
                                             const std::vector<std::string>& keys) {
  return ReadWith("read", file, section, keys);
}

std::vector<Read> Kernel32Oracle::ReadBytes(const std::string& file, const std::string& section,
                                            const std::vector<std::string>& keys) {
  return ReadWith("raw", file, section, keys);
}

// Sends the command, file, section and keys as one line and expects one "count:hex" word for each
// key, in the same order. "3:612c62" is a count of 3 and the text "a,b".
std::vector<Read> Kernel32Oracle::ReadWith(const char* command, const std::string& file,
                                           const std::string& section,
                                           const std::vector<std::string>& keys) {
  std::string request = std::string(command) + " " + ToHex(WinePath(file)) + " " + ToHex(section);
  for (const std::string& key : keys) request += " " + ToHex(key);
  std::istringstream answer(Ask(request));
  std::vector<Read> reads;
  for (std::string word; answer >> word;) {
    const std::size_t colon = word.find(':');
    if (colon == std::string::npos) throw std::runtime_error("the oracle said " + word);
    reads.push_back({static_cast<std::uint32_t>(std::stoul(word.substr(0, colon))),
                     FromHex(word.substr(colon + 1))});
  }
  // Reads are matched to keys by position alone, so a different number of them is unusable.
  if (reads.size() != keys.size()) throw std::runtime_error("the oracle answered amiss");
  return reads;
}

component_file::EntryOutcome Kernel32Oracle::Change(bool show, const std::string& file,
                                                    const std::string& key) {
  std::istringstream answer(
      Ask(std::string(show ? "show " : "hide ") + ToHex(WinePath(file)) + " " + ToHex(key)));
  int result = 0;
  std::uint32_t error = 0;
  if (!(answer >> result >> error)) throw std::runtime_error("the oracle answered amiss");
  // The number is taken as this build's EntryResult, so both builds must number its values alike.
  return {static_cast<component_file::EntryResult>(result), error};
}

}  // namespace differential
