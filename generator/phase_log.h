// tallyforgelog.txt: each step replaces the whole file with its own line or lines, so the file
// always holds only the last phase a run reached (and a run cut short shows where it stopped).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tv::gen {

class PhaseLog {
 public:
  explicit PhaseLog(std::filesystem::path file) : file_(std::move(file)) {}
  // Replaces the file with these lines, each ended by CR LF.
  void Write(const std::vector<std::string>& lines);
  void Write(const std::string& line) { Write(std::vector<std::string>{line}); }
  // The same lines followed by more (problems found by the run).
  void Append(const std::vector<std::string>& more);
  const std::vector<std::string>& last() const { return last_; }

 private:
  std::filesystem::path file_;
  std::vector<std::string> last_;
};

}  // namespace tv::gen
