#pragma once

#include "ui/components/back_navigation.h"
#include "ui/components/card_geometry.h"
#include "ui/components/glass_frame.h"
#include "ui/components/text.h"
#include "ui/glass_pane/config.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace mirolt::components {

class AeroButton;

inline constexpr float kCardBorderWidth = 0.5f;

// The framed glass panel pages are built from: a glass pane filling the card, a thin rounded
// border in the theme's "shadow" colour, a header of title and optional subtitle (a title too long
// for the card ends in "…", a subtitle wraps onto more lines), an optional
// glass back button left of the title, and one content widget below the header.
//
// A card with a back button also goes back, while it is on screen in the active window, on
// Escape, Alt+Left, Backspace, the keyboard's Back key and the mouse's back button, as browsers
// and file managers do.
//
// The card owns its content; SetAndRefreshContent deletes the content it replaces.
class Card : public QWidget {
  Q_OBJECT

 public:
  // A null `gpc` means EmptyGlassPaneConfig(): transparent, untinted glass. An empty title or
  // subtitle leaves that row out; `onBack` adds the back button.
  Card(const QString& title, const QString& subtitle, QWidget* content,
       glass::GlassPaneConfigPtr gpc, std::function<void()> onBack, QWidget* parent = nullptr);

  const QString& Title() const { return m_title; }
  const QString& Subtitle() const { return m_subtitle; }
  QWidget* Content() const { return m_content; }
  AeroButton* BackButton() const { return m_backBtn; }
  QWidget* TitleHeader() const { return m_titleText; }
  QWidget* SubtitleHeader() const { return m_subtitleText; }

  // Shows another title and subtitle, as a page refilled for another item does; an empty one
  // leaves its row out.
  void SetHeader(const QString& title, const QString& subtitle);
  // Lets the pointer select the title and subtitle (off by default). It takes effect with the
  // refreshed header, which a card gets when first shown.
  void SetHeaderSelection(Selection selection);

  // Makes the glass follow the background after the card moved without being laid out, as it
  // does inside a scrolled area; scroll handlers call it on every scroll event.
  void RefreshGlass();
  // Replaces the content and refreshes the card.
  void SetAndRefreshContent(QWidget* content);
  // Rebuilds the header in its refreshed style, re-reads the theme, regenerates the glass and
  // refreshes every part. A card that was never refreshed is refreshed when first shown, as
  // the theme taking effect with the window refreshes everything on screen.
  void Refresh();

  // The parts in drawing order (later on top): glass, border, back button, title, subtitle,
  // content; absent or empty parts are left out.
  QList<QWidget*> Objects() const;

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  CardParts parts() const;
  void layoutChildren();
  void restack();
  void replaceHeader(QWidget*& slot, QWidget* header);
  // Makes the title and subtitle lines anew for their texts, in the card's style.
  void makeHeaders();

  QString m_title;
  QString m_subtitle;
  QPointer<QWidget> m_content;
  std::function<void()> m_onBack;
  glass::GlassPaneConfigPtr m_gpc;

  GlassFrame m_frame;
  QWidget* m_titleText;
  QWidget* m_subtitleText;
  AeroButton* m_backBtn = nullptr;
  std::optional<BackNavigation> m_backNavigation;
  bool m_refreshed = false;
  Selection m_headerSelection = Selection::Off;
};

Card* NewCard(const QString& title, const QString& subtitle, QWidget* content,
              glass::GlassPaneConfigPtr gpc, std::function<void()> onBack,
              QWidget* parent = nullptr);

}  // namespace mirolt::components
