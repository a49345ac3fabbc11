#include "frontend/root/not_built_yet.h"

#include <memory>

#include "shared/log.h"

namespace tv {
namespace {

// Sets hook unless a stand-in is already there.
template <class Hook, class Handler>
void Pending(Hook& hook, Handler handler) {
  if (!hook) hook = std::move(handler);
}

// Gives a registered timer a tick that stops the timer and logs once, unless it has a tick.
void PendingTimer(EventLoop& loop, const char* name, std::function<void()> log) {
  Timer& t = loop.Get(name);
  if (t.OnTick) return;
  t.OnTick = [&t, log = std::move(log)] {
    t.Disable();
    log();
  };
}

}  // namespace

std::function<void()> NotBuiltYet(std::string what) {
  auto logged = std::make_shared<bool>(false);
  return [what = std::move(what), logged] {
    if (*logged) return;
    *logged = true;
    Log(what + ": not built yet");
  };
}

void ConnectNotBuiltYet(App& app, InputCommands& commands, AppLaunchHost& host) {
  // Cabinet model: its lights and textures go with the screen.
  Pending(app.hooks.CabinetLightsOff, NotBuiltYet("cabinet lights"));
  Pending(app.hooks.ReleaseGameTextures, NotBuiltYet("cabinet model textures"));
  PendingTimer(app.loop, "tim3dStatus", NotBuiltYet("cabinet model status"));

  // Display mode: the configured mode set again after a game changed it.
  auto changeRes = NotBuiltYet("display mode change after a game");
  Pending(host.onChangeRes, [changeRes](int32_t, int32_t, float, float) { changeRes(); });
}

}  // namespace tv
