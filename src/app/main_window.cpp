#include "app/main_window.h"

#include "app/art_file_watch.h"
#include "app/bad_file_toast.h"
#include "app/browse_settings.h"
#include "app/live_look.h"
#include "app/restart.h"
#include "core/subscription_owner.h"
#include "importer/collection_tasks.h"
#include "shortcuts/search_keys.h"
#include "shortcuts/shortcuts.h"
#include "ui/views/window_signature.h"
#include "ui/canvas/image_object.h"
#include "ui/components/display_text.h"
#include "ui/glass_pane/config.h"
#include "ui/layout/paddingless_border.h"
#include "ui/layout/stack_layout.h"
#include "ui/sidebar/tabs_container.h"
#include "ui/theme/readable_glass.h"
#include "ui/theme/theme.h"
#include "ui/components/notice_banner.h"
#include "ui/views/about_view.h"
#include "ui/views/albums_by_artist_view.h"
#include "ui/views/all_artist_view.h"
#include "ui/views/refresh_banner.h"
#include "ui/views/settings_view.h"
#include "ui/views/statistics_view.h"
#include "ui/views/update_notice.h"
#include "updater/updater.h"

#include <QPointer>


namespace mirolt::app {
namespace {

sidebar::PageBuilders realPages(views::AvailableUpdate* update) {
  sidebar::PageBuilders pages;
  pages.AllArtists = [](const WindowSignature& s) { return views::AllArtistsView(s); };
  // The figures cover what the grid shows: a new filter gives a new sidebar and with it a new
  // statistics page, built with that filter when opened.
  pages.Statistics = [](const WindowSignature& s) { return views::StatisticsView(s, s.Browse->Get().Filter); };
  pages.Settings = [](const WindowSignature& s) { return views::SettingsView(s); };
  pages.About = [update](const WindowSignature& s) { return views::AboutView(s, update); };
  pages.AlbumsByArtist = [](const WindowSignature& s, std::function<void()> onBack) {
    return views::AlbumsByArtistView(s.GlasPaneConfig, s.Domain, std::move(onBack), nullptr, s.Browse);
  };
  return pages;
}

}  // namespace

std::shared_ptr<BackgroundPreparation> PrepareBackground(const config::Configuration& cfg) {
  if (!cfg.HasBackgroundImage()) return nullptr;
  return std::make_shared<BackgroundPreparation>(cfg.Appearance.BackgroundImage, cfg.Appearance.AeroBlur,
                                                 PixelCache(PixelCacheFolder()));
}

namespace {

// The background photograph and, over it, the sidebar with every page, in `look`, with the
// photograph's forms from `background` (none when it is null). Replaces (and deletes) the
// content of an earlier look.
sidebar::TabsContainer* buildContent(QMainWindow& window, config::Configuration& cfg,
                                     const std::shared_ptr<collection::AlbumCollectionDomain>& domain,
                                     const std::shared_ptr<collection::BrowseModel>& browse,
                                     views::AvailableUpdate* update, const config::AppearanceSettings& look,
                                     const std::shared_ptr<BackgroundPreparation>& background,
                                     const WindowSignature& live) {
  // The first rebuild of the background takes the prepared photograph; later ones, after the
  // view let it go, decode it again by name.
  std::function<QImage()> reload;
  if (background) {
    reload = [background, name = look.BackgroundImage] {
      QImage prepared = background->TakePhoto();
      return prepared.isNull() ? config::DecodeBackgroundImage(name) : prepared;
    };
  }
  // The photograph fills the window ("cover": aspect kept, the overflow cropped equally on both
  // sides) over the window colour at the configured translucency, kept only as their blend.
  auto* backgroundCanvas = new canvas::ImageObject();
  backgroundCanvas->SetFillMode(canvas::FillMode::Cover);
  backgroundCanvas->SetTranslucency(look.BackgroundImageAlpha);
  backgroundCanvas->SetBackdrop(canvas::Backdrop::WindowColour);
  backgroundCanvas->SetReload(std::move(reload));
  if (background) backgroundCanvas->SetBlendStore(background->BlendStore());

  // Glass clearer than text can stand on is thickened to the least tint that keeps it readable.
  const theme::GlassAlphas alphas = theme::ReadableGlassAlphas(
      {look.AeroAlpha, look.ButtonAlpha, look.ButtonHoverAlpha, look.ButtonPressedAlpha},
      theme::GlassColours::Current());
  auto glassConfig = glass::NewGlassPaneConfig(
      QImage(), backgroundCanvas, look.AeroBlur, alphas.Tint,
      theme::ThemeColor(nullptr, theme::ColorNameMenuBackground), look.CornerRadius,
      alphas.Button, alphas.ButtonHover, alphas.ButtonPressed);
  glassConfig->CanvasFill = glass::BackgroundFill::Cover;
  if (background) glassConfig->PendingPreBlurred = background->Blurred();

  WindowSignature signature = live;
  signature.Domain = domain;
  signature.GlasPaneConfig = glassConfig;
  signature.Config = &cfg;
  signature.AppWindow = &window;
  signature.Browse = browse;
  signature.Restart = [guarded = QPointer<QMainWindow>(&window)] {
    // Closing asks about unsaved settings first; staying open cancels the restart.
    if (guarded && guarded->close()) RequestRestart();
  };
  sidebar::TabsContainer* tabs = sidebar::NewTabsContainer(signature, realPages(update));
  // The banners take a band of their own above and below the pages while they show, so they never
  // cover a page's title or the end of its list.
  QWidget* refreshBanner =
      views::NewRefreshBanner(signature, [&cfg, domain] { shortcuts::RefreshCollection(cfg, domain); });
  QWidget* updateBanner = views::NewUpdateBanner(glassConfig, update);
  QWidget* border = layout::NewBorder(refreshBanner, updateBanner, nullptr, nullptr, {tabs});
  window.setCentralWidget(layout::NewStack({backgroundCanvas, border}));
  return tabs;
}

}  // namespace

WindowContent BuildWindowContent(QMainWindow& window, config::Configuration& cfg,
                                const std::shared_ptr<collection::AlbumCollectionDomain>& domain,
                                std::shared_ptr<BackgroundPreparation> background) {
  if (!background) background = PrepareBackground(cfg);
  auto* update = new views::AvailableUpdate(&window);
  // The browse choices outlive every look.
  auto browse = std::make_shared<collection::BrowseModel>();
  core::TieToLifetime(&window, RememberBrowseChoices(*browse, cfg));
  auto* look = new LiveLook(window, cfg.Appearance, std::move(background),
                            [&window, &cfg, domain, browse, update](const config::AppearanceSettings& shown,
                                                                    const std::shared_ptr<BackgroundPreparation>& photo,
                                                                    const WindowSignature& live) {
                              return buildContent(window, cfg, domain, browse, update, shown, photo, live);
                            });
  shortcuts::SetShortcuts(&window, &cfg, domain);
  shortcuts::SetSearchShortcuts(&window, browse);
  WatchArtFile(&window, cfg, domain);
  ToastBadFiles(&window, domain);
  return {look, update};
}

void OnStarted(config::Configuration& cfg,
               const std::shared_ptr<collection::AlbumCollectionDomain>& domain, views::AvailableUpdate* update) {
  importer::ImportAlbums(importer::SourceOf(cfg), domain, &cfg);

  if (!cfg.Workspace.CheckAppUpdates) return;
  // The version request runs in the background, so the first frame never waits for it.
  const QPointer<views::AvailableUpdate> guarded = update;
  updater::CheckForUpdateAsync(cfg.Workspace.Api, [guarded](const std::string& serverVersion) {
    if (guarded) guarded->Announce(QString::fromStdString(serverVersion));
  });
}

}  // namespace mirolt::app
