#include "ui/views/all_artist_view.h"

#include "core/dispatch.h"
#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/display_text.h"
#include "ui/components/file_picker.h"
#include "ui/components/spacer.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/center_layout.h"
#include "ui/layout/stack_layout.h"
#include "ui/theme/icons.h"
#include "ui/views/collection_browser.h"
#include "ui/views/collection_key_form.h"

#include <QPointer>

namespace mirolt::views {

AllArtistsPage::AllArtistsPage(const WindowSignature& s, QWidget* parent)
    : QWidget(parent), m_signature(s),
      m_card(components::NewCard(QStringLiteral("All Artists"),
                                 QStringLiteral("An overview of all artists in your collection"), new QWidget,
                                 s.GlasPaneConfig, nullptr)) {
  auto* outer = new layout::StackLayout(this);
  outer->addWidget(m_card);

  // The sidebar makes this page in the same hand-over as itself and the other pages; the body
  // (up to a grid of hundreds of artists) comes in a hand-over of its own, so the two never hold
  // the UI thread together. Before the event loop runs, the hand-over runs at once.
  m_rebuild.Ask();

  // The domain may announce from inside one of its own operations: queue the rebuild rather
  // than run it there.
  QPointer<AllArtistsPage> page = this;
  m_stateSubscription = s.Domain->AddCollectionStateListener([page](collection::CollectionState) {
    core::RunOnUi([page] {
      if (page) page->m_rebuild.Ask();
    });
  });
}

void AllArtistsPage::rebuildWhenShown() {
  // A page that has been on screen and is hidden now (another page is open, or a new sidebar is
  // replacing this one) builds its body when it is shown again: a grid nobody sees would still
  // decode every cover.
  if (m_shown && !isVisible()) {
    m_bodyStale = true;
    return;
  }
  rebuild();
}

void AllArtistsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  m_shown = true;
  if (m_bodyStale) {
    m_bodyStale = false;
    rebuild();
  }
}

QWidget* AllArtistsPage::Body() const { return m_card->Content(); }

void AllArtistsPage::rebuild() {
  const collection::CollectionState state = m_signature.Domain->GetCollectionState();
  if (m_stopLoading) {
    m_stopLoading();
    m_stopLoading = nullptr;
  }
  QWidget* body = nullptr;
  if (state == collection::CollectionStateIsLoading) {
    auto [text, stop] = components::NewLoadingText({});
    m_stopLoading = std::move(stop);
    body = layout::NewCenter({text});
  } else {
    body = albumWrapper(state);
  }
  m_card->SetAndRefreshContent(body);
}

QWidget* AllArtistsPage::albumWrapper(collection::CollectionState state) {
  using namespace components;
  switch (state) {
    case collection::CollectionStateUnloaded:
      return layout::NewCenter({layout::NewVBox({
          layout::NewCenter({layout::NewVBox({NewHeaderH1(QStringLiteral("No collection loaded."), QMarginsF(0, 0, 0, 8))})}),
          layout::NewCenter({importOptions()}),
      })});
    case collection::CollectionStateInvalidFile: {
      // The file and what is wrong with it, when the load said.
      QWidget* texts = layout::NewVBox({NewHeaderH1(QStringLiteral("Can't read file!"), {})});
      if (const std::string& reason = m_signature.Domain->InvalidFileReason(); !reason.empty()) {
        texts->layout()->addWidget(NewSubtitle(DisplayText(reason), {}));
      }
      texts->layout()->addWidget(NewSubtitle(
          QStringLiteral("Ensure the file type is correct, or connect directly to %1").arg(ServiceWebDomain()),
          QMarginsF(0, 0, 0, 8)));
      return layout::NewCenter({layout::NewVBox({
          layout::NewCenter({texts}),
          layout::NewCenter({importOptions()}),
      })});
    }
    case collection::CollectionStateEnterKey:
      return layout::NewCenter({layout::NewVBox({layout::NewCenter({new CollectionKeyForm(m_signature)})})});
    default:
      return new CollectionBrowser(m_signature);
  }
}

QWidget* AllArtistsPage::importOptions() {
  const WindowSignature& s = m_signature;
  auto* fromFile = components::NewAeroButtonWithIcon(
      QStringLiteral("Import from file"), theme::IconFolderOpen(), s.GlasPaneConfig,
      [window = s.AppWindow, domain = s.Domain, configuration = s.Config] {
        components::FilePicker(window, domain, configuration);
      });
  auto* connect = components::NewAeroButtonWithIcon(
      QStringLiteral("Connect to Mirolt"), theme::IconCloudArrowDown(), s.GlasPaneConfig,
      [domain = s.Domain] { domain->SetCollectionState(collection::CollectionStateEnterKey); });
  return layout::NewVBox({fromFile, components::Spacer(2), connect});
}

QWidget* AllArtistsView(const WindowSignature& s) { return new AllArtistsPage(s); }

}  // namespace mirolt::views
