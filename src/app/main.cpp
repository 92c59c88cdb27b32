#include "app/app-metadata.h"
#include "app/background-view.h"
#include "app/startup.h"
#include "cli/flags.h"

#include <QApplication>
#include <QMainWindow>

using namespace mirolt;

int main(int argc, char** argv) {
  // Flags first: -version and a bad command line end the process here.
  const cli::Flags flags = cli::ParseFlags(argc, argv);

  config::Configuration cfg = app::loadConfig(flags.ConfigLocation);

  // The interface scale must be in the environment before Qt starts.
  app::SetInterfaceScale(cfg.Appearance.Scale);

  // Qt sees only the program path: the command line is ours, and arguments after the flags
  // are ignored rather than read as Qt options.
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  app::RegisterAppMetadata(application);

  QMainWindow window;
  window.setWindowTitle(app::kWindowTitle);

  auto* background = new app::BackgroundView(cfg.GetBackgroundImage(), cfg.Appearance.BackgroundImageAlpha);
  window.setCentralWidget(background);

  window.resize(app::kInitialWindowSize);
  window.show();
  application.exec();
  return 0;
}
