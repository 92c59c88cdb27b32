#include "app/app_metadata.h"
#include "app/bench_probe.h"
#include "app/file_drop.h"
#include "app/first_frame_watch.h"
#include "app/font_setup.h"
#include "app/live_look.h"
#include "app/main_window.h"
#include "app/restart.h"
#include "app/startup.h"
#include "app/window_fit.h"
#include "app/window_state.h"
#include "album_collection/album_collection_domain.h"
#include "cli/flags.h"
#include "core/memory_release.h"
#include "importer/partial_file.h"
#include "ui/theme/stock_widgets.h"
#include "ui/views/unsaved_changes.h"
#include "ui/window/console.h"

#include <QApplication>
#include <QMainWindow>

using namespace mirolt;

int main(int argc, char** argv) {
  core::ReturnLargeBlocksWhenFreed();
  // Flags first: -version and a bad command line end the process here.
  const cli::Flags flags = cli::ParseFlags(argc, argv);
  app::StartFontSetup();

  config::Configuration cfg = app::loadConfig(flags.ConfigLocation);
  if (!flags.CollectionFile.empty()) app::UseCommandLineFile(cfg, flags.CollectionFile);
  // The photograph is decoded and blurred while Qt starts and the widgets are built.
  auto background = app::PrepareBackground(cfg);

  // The interface scale must be in the environment before Qt starts.
  app::SetInterfaceScale(cfg.Appearance.Scale);

  // Qt sees only the program path: the command line is ours, the collection file and any
  // arguments after it included, so none is read as a Qt option.
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  app::RegisterAppMetadata(application);
  theme::InstallThemeBeforeWidgets(application, QString::fromStdString(cfg.Appearance.ThemeVariant));

  QMainWindow window;
  window.setWindowTitle(app::kWindowTitle);

  // The pages show their loading text until the start-up import reports.
  auto domain = collection::NewAlbumCollection(collection::CollectionStateIsLoading);
  const app::WindowContent content = app::BuildWindowContent(window, cfg, domain, background);
  new app::CollectionFileDrop(&window, domain, &cfg);
  new views::UnsavedChangesGuard(&window);
  // Added once the window's widgets exist, so that building them does not re-style them again
  // and again; they take it when they are polished on show.
  theme::ApplyThemeStyleSheet(application);

  // Queued before the loop starts, so it runs first once the loop does.
  QMetaObject::invokeMethod(
      &application, [&] { app::OnStarted(cfg, domain, content.Update); }, Qt::QueuedConnection);

  app::FitWindowToScreen(window, app::kInitialWindowSize, app::kMinimumWindowSize);
  const std::filesystem::path stateFile = app::WindowStateFile();
  if (auto remembered = app::RestoreWindowState(window, stateFile); remembered && !remembered->Page.isEmpty()) {
    content.Look->Pages()->OpenPage(remembered->Page);
  }
  std::unique_ptr<ui::LogConsole> console;
  const std::filesystem::path consoleStateFile = app::ConsoleStateFile();
  if (flags.Console) {
    console.reset(ui::NewLogConsole(&window, [&](QWidget& w) { app::PlaceLogConsole(w, consoleStateFile); }));
  }

  new app::FirstFrameWatch(app::SetApplicationIcon, &window);
  app::InstallBenchProbe(window, domain);
  window.show();
  application.exec();
  app::RememberWindowState(window, content.Look->Pages()->CurrentPage(), stateFile);
  if (console) app::RememberWindowState(*console->Window(), QString(), consoleStateFile);
  // Downloads still running are abandoned with the process; their partial files go now.
  importer::RemovePartialDownloads();
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  app::RestartIfRequested(arguments);
  return 0;
}
