// One generator run: the MAME phase, every dat file of the dats folder, the master list.
//
//   own folder ("list generator")      front end folder (its parent)
//     dats/*.dat      extra dat files    cfgs/mame.cfg   where MAME is
//     catvers/*.ini   category files     masterlist.lst  the catalogue written at the end
//     listinfo.dat, listdetails.dat, gamelist.dat   outputs of a MAME that has -listinfo
//     tallyforgelog.txt   the last phase reached
//
// A MAME that knows -listinfo is run three times (-listinfo, -listdetails, -gamelist) into the
// own folder and its outputs parsed in step. Today's MAME answers "unknown option": its -listxml
// is then streamed through a pipe into the XML reader while it runs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "generator/listinfo.h"
#include "generator/phase_log.h"
#include "shared/record.h"

namespace tv::gen {

class RunView;

struct RunReport {
  size_t records = 0;      // records collected from every source
  size_t mameRecords = 0;  // of which from MAME
  bool masterListWritten = false;
  bool keptPrevious = false;  // MAME's output was unusable: masterlist.lst left as it was
  std::vector<std::string> problems;
  std::string caption;  // the window caption at the end
  // 0 written without problems, 1 written with problems (or not written at all), 2 previous kept.
  int ExitCode() const;
};

class Generator {
 public:
  Generator(std::filesystem::path ownFolder, RunView* view);

  void SetView(RunView* view);

  // Creates the dats and catvers folders when they are missing.
  void Startup();
  // The dat files that a run merges, in the order it merges them (names, case-insensitive order).
  std::vector<std::string> DatFiles() const;
  // One run. A call while a run is in progress returns at once with an empty report.
  RunReport Run();

  const std::filesystem::path& ownFolder() const { return own_; }
  std::filesystem::path frontEndFolder() const { return own_.parent_path(); }
  std::filesystem::path masterListFile() const { return frontEndFolder() / "masterlist.lst"; }

 private:
  enum class Layout { kListInfo, kListXml };
  struct State;
  void SetCaption(const std::string& text);
  void GetMameData(State& st);
  bool RunMameBats(State& st);
  bool RunToFile(State& st, const std::vector<std::string>& argv, const std::string& outName,
                 bool* unknownOption);
  void StreamListXml(State& st);
  void GetListInfo(State& st, const std::string& datName, bool mameList, Lockstep lockstep);
  void GetListInfoVP(State& st, const std::string& datName);
  void Problem(State& st, const std::string& text);
  // Moves the records of the file just parsed into the master list.
  void TakeRecords(State& st);

  std::filesystem::path own_;
  RunView* view_;
  PhaseLog log_;
  bool running_ = false;
};

}  // namespace tv::gen
