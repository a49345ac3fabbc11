// torvalle-ui: the front end on the screen (started by torvalle for everything but its
// window-less modes).
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/root/app_root.h"
#include "frontend/root/interrupted_saves.h"
#include "shared/log.h"
#include "shared/paths.h"

int main(int argc, char** argv) {
  auto app_folder = tv::InitAppFolder(argc, argv);
  tv::OpenLog(app_folder / "torvalle.log");
  tv::Log("torvalle started in " + app_folder.string());
  tv::RemoveInterruptedSaves();
  tv::App app;
  for (int i = 1; i < argc; ++i) app.args.emplace_back(argv[i]);
  const int status = tv::RunFrontEnd(app);
  tv::Log("torvalle ended with status " + std::to_string(status));
  SDL_Quit();
  return status;
}
