// The 3D cabinet's costs, in process on the offscreen video driver (Mesa llvmpipe):
//   bench_cabinet load [runs]    loading a 20,000-triangle .x model with five 1024 x 1024 PNG
//                                textures scaled to MaxTexSize 256: the read (mesh, textures)
//                                and the upload, with the pictures decoded and from the cache
//   bench_cabinet frame [frames] CPU time of one frame of the demo at 1280 x 720, on the
//                                "Torvalle" skin (no model) and on "Torvalle 3D" (turning model);
//                                every frame forced, preview videos off
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "frontend/core/app.h"
#include "frontend/renderer/cabinet_loader.h"
#include "frontend/renderer/cabinet_mesh.h"
#include "frontend/renderer/renderer.h"
#include "frontend/root/app_root.h"
#include "platform/file_cache.h"
#include "platform/window.h"
#include "platform/xmesh.h"
#include "shared/ini.h"
#include "shared/paths.h"

namespace fs = std::filesystem;
using namespace tv;

namespace {

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}
double WallMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A 100 x 100 grid of quads (20,000 triangles) bent into a cylinder, five materials in bands.
void WriteBigModel(const fs::path& file) {
  const int n = 100;
  std::ofstream o(file);
  o << "xof 0303txt 0032\nMesh big {\n" << (n + 1) * (n + 1) << ";\n";
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const double a = i * 6.2831853 / n;
      o << 20 * std::cos(a) << ";" << j * 0.8 - 40 << ";" << 20 * std::sin(a) << ";"
        << (i == n && j == n ? ";" : ",") << "\n";
    }
  o << 2 * n * n << ";\n";
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
      const bool last = j == n - 1 && i == n - 1;
      o << "3;" << a << "," << c << "," << b << ";,\n3;" << b << "," << c << "," << d << ";"
        << (last ? ";" : ",") << "\n";
    }
  o << "MeshTextureCoords {\n" << (n + 1) * (n + 1) << ";\n";
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      o << double(i) / n << ";" << double(j) / n << ";" << (i == n && j == n ? ";" : ",") << "\n";
  o << "}\nMeshMaterialList {\n5;\n" << 2 * n * n << ";\n";
  for (int t = 0; t < 2 * n * n; ++t)
    o << t * 5 / (2 * n * n) << (t + 1 == 2 * n * n ? ";" : ",") << "\n";
  for (int m = 0; m < 5; ++m)
    o << "Material {\n1.0;1.0;1.0;1.0;;\n8.0;\n0.0;0.0;0.0;;\n0.0;0.0;0.0;;\n"
      << "TextureFilename { \"C:\\\\art\\\\tex" << m << ".png\"; }\n}\n";
  o << "}\n}\n";
}

// A 1024 x 1024 picture with detail everywhere (as a scanned side art has).
void WriteTexture(const fs::path& file, int seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_ABGR8888);
  uint32_t r = 12345u + seed;
  for (int y = 0; y < 1024; ++y) {
    auto* row = reinterpret_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < 1024; ++x) {
      r = r * 1103515245u + 12345u;
      row[4 * x] = static_cast<uint8_t>(x / 4 + (r >> 28));
      row[4 * x + 1] = static_cast<uint8_t>(y / 4 + ((r >> 24) & 15));
      row[4 * x + 2] = static_cast<uint8_t>((x ^ y) + seed * 40);
      row[4 * x + 3] = 255;
    }
  }
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

// One load as the front end makes it: the read (on the loader's thread and its helpers) and the
// upload (on the renderer's thread). Milliseconds of each; the cache entries are written after.
struct LoadTimes {
  double read = 0, upload = 0;
  size_t triangles = 0;
};
bool LoadOnce(const CabinetRequest& request, LoadTimes& t) {
  const double t0 = WallMs();
  std::vector<PendingCacheEntry> pending;
  CabinetModelData data = ReadCabinetModel(request, nullptr, &pending);
  const double t1 = WallMs();
  CabinetMesh gpu;
  if (!data.mesh || !data.error.empty() || !gpu.Upload(data)) {
    std::fprintf(stderr, "load failed: %s\n", data.error.c_str());
    return false;
  }
  glFinish();
  t.read = t1 - t0;
  t.upload = WallMs() - t1;
  t.triangles = data.mesh->Triangles();
  for (const PendingCacheEntry& e : pending) StoreCacheEntry(request.cacheFolder, e.key, e.bytes);
  return true;
}

void Report(const char* what, const std::vector<LoadTimes>& runs) {
  std::vector<double> total, read, upload;
  for (const LoadTimes& t : runs) {
    total.push_back(t.read + t.upload);
    read.push_back(t.read);
    upload.push_back(t.upload);
  }
  std::printf(
      "%s: median %.1f ms (read %.1f ms off the frame, upload %.1f ms on it), min %.1f, max %.1f "
      "(%zu runs)\n",
      what, Median(total), Median(read), Median(upload),
      *std::min_element(total.begin(), total.end()), *std::max_element(total.begin(), total.end()),
      runs.size());
}

int Load(int runs) {
  const fs::path dir = fs::temp_directory_path() / "tv-bench-cabinet";
  fs::create_directories(dir);
  if (!fs::exists(dir / "big.x")) {
    WriteBigModel(dir / "big.x");
    for (int m = 0; m < 5; ++m) WriteTexture(dir / ("tex" + std::to_string(m) + ".png"), m);
  }
  Window w;
  WindowOptions o;
  o.preview = true;
  o.width = 320;
  o.height = 240;
  o.hidden = true;
  if (!w.Open(o)) {
    std::fprintf(stderr, "no window: %s\n", w.Error().c_str());
    return 1;
  }
  const CabinetRequest request{dir / "big.x", 256, dir / "cache"};
  std::vector<double> mesh_ms;
  for (int r = 0; r < runs; ++r) {
    const double t0 = WallMs();
    if (!LoadXMesh(request.mesh)) return 1;
    mesh_ms.push_back(WallMs() - t0);
  }
  // Cold: the mesh parsed and the pictures decoded and scaled (the first load of these files
  // ever); warm: both read from the cache (every later load, in this run of the program or the
  // next).
  std::vector<LoadTimes> cold(runs), warm(runs);
  for (int r = 0; r < runs; ++r) {
    fs::remove_all(request.cacheFolder);
    if (!LoadOnce(request, cold[r]) || !LoadOnce(request, warm[r])) return 1;
  }
  std::printf(
      "model of %zu triangles with five 1024x1024 PNG textures at MaxTexSize 256, on %u "
      "cores; mesh read through Assimp alone: median %.1f ms\n",
      cold[0].triangles, std::thread::hardware_concurrency(), Median(mesh_ms));
  Report("load, nothing cached (first load of the files: mesh parsed, pictures decoded)", cold);
  Report("load, mesh and pictures from the cache (every later load)", warm);
  fs::remove_all(request.cacheFolder);
  return 0;
}

double FrameCpu(const std::string& skin, int frames) {
  const fs::path dir =
      fs::temp_directory_path() / ("tv-bench-cabinet-frame-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(TV_SOURCE_DIR) / "demo", dir, fs::copy_options::recursive);
  SetAppPath(dir.string());
  IniWrite(dir / "frontend.ini", "Zarvane", "xres", "1280");
  IniWrite(dir / "frontend.ini", "Zarvane", "yres", "720");
  IniWrite(dir / "frontend.ini", "Zarvane", "Videos", "0");
  IniWrite(dir / "frontend.ini", "BookKeeping", "Current Skin", "\\" + skin + "\\");
  App app;
  double cpu = -1;
  int warm = 0;
  app.loop.Add("bench: frames", 100, true, [&] {
    if (!app.life.StartupDone || !app.renderer || !app.render.Running) return;
    if (++warm < 5) return;  // the artwork refresh and the model's load come first
    Renderer& r = *app.renderer;
    r.Model3D().WaitForLoad();  // read away from the frame; the next frame uploads it
    r.RenderFrame(true);
    glFinish();
    const double c0 = CpuMs();
    for (int i = 0; i < frames; ++i) {
      r.RenderFrame(true);
      glFinish();
    }
    cpu = (CpuMs() - c0) / frames;
    std::printf(
        "frame of the demo at %dx%d on \"%s\": %.2f ms CPU (%d frames; %zu subset draws "
        "of the model a frame)\n",
        r.Width(), r.Height(), skin.c_str(), cpu, frames, r.Model3D().LastDraws().size());
    app.loop.Quit();
  });
  RunFrontEnd(app);
  fs::remove_all(dir);
  return cpu;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "load";
  const int n = argc > 2 ? std::atoi(argv[2]) : 0;
  if (mode == "load") return Load(n > 0 ? n : 11);
  if (mode == "frame") {
    const double without = FrameCpu("Torvalle", n > 0 ? n : 200);
    const double with = FrameCpu("Torvalle 3D", n > 0 ? n : 200);
    std::printf("the turning model adds %.2f ms CPU a frame\n", with - without);
    return with > 0 && without > 0 ? 0 : 1;
  }
  std::fprintf(stderr, "usage: bench_cabinet load|frame [count]\n");
  return 2;
}
