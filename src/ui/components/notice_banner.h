#pragma once

#include "ui/components/glass_frame.h"
#include "ui/glass_pane/config.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace mirolt::components {

class AeroButton;
class GlassProgressBar;
class TextLabel;

inline constexpr int kNoticeBannerMaxWidth = 640;
inline constexpr int kNoticeBannerMargin = 12;  // around the glass strip, inside the banner's band
inline constexpr int kNoticeBannerPadding = 8;  // around the text and the buttons
inline constexpr float kNoticeBannerBorderWidth = 1.5f;
inline constexpr int kNoticeBannerProgressGap = 4;  // between the message and the progress row

// A band above (or below) the window's content that says something about the program's state
// without stopping the user: a glass strip, centred and at most kNoticeBannerMaxWidth wide, with
// a wrapping message, an optional action button (Retry by default) and a Dismiss button. For work
// under way it also shows a progress row beneath the message (a glass progress bar and a line of
// figures) and a Cancel button. The band is a layout child: its minimum height is what the
// message needs at its width, so the content beside it moves aside instead of lying beneath it.
// Hidden until ShowNotice, and a hidden banner takes no room.
class NoticeBanner : public QWidget {
  Q_OBJECT

 public:
  // The border's colour tells a note (the theme's "primary") from a problem ("warning") at a
  // glance, so the banner stands apart from the glass cards beneath it.
  enum class Tone { Note, Problem };
  explicit NoticeBanner(glass::GlassPaneConfigPtr gpc, QWidget* parent = nullptr);

  // Shows `text`; `onRetry` adds a button named `actionText` that calls it (the banner hides
  // first).
  void ShowNotice(const QString& text, Tone tone, std::function<void()> onRetry = {},
                  const QString& actionText = QStringLiteral("Retry"));
  void HideNotice();

  // Shows the progress row, or updates it, without showing a hidden banner (a dismissed one stays
  // dismissed): `fraction` as GlassProgressBar takes it, `figures` beside the bar, and a Cancel
  // button calling `onCancel` when one is given.
  void ShowProgress(double fraction, const QString& figures, std::function<void()> onCancel);
  void HideProgress();

  QString Text() const;
  QString Figures() const;
  bool ShowsProgress() const;
  Tone CurrentTone() const { return m_tone; }
  AeroButton* RetryButton() const { return m_retry; }
  AeroButton* DismissButton() const { return m_dismiss; }
  AeroButton* CancelButton() const { return m_cancel; }
  GlassProgressBar* ProgressBar() const { return m_progress; }
  // The glass strip inside the band.
  QRect StripRect() const;

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The strip's height when it is `width` wide; leaves the message at its width there, which the
  // wrapping text needs to measure its height.
  int stripHeightFor(int width);
  // The height of the progress row; 0 when it is hidden.
  int progressRowHeight() const;
  // Measures the strip for the band's width and tells the layout when its height changed.
  void remeasure();
  void layoutChildren();

  std::function<void()> m_onRetry;
  std::function<void()> m_onCancel;
  Tone m_tone = Tone::Note;
  int m_stripHeight = 0;
  GlassFrame m_frame;
  TextLabel* m_text;
  GlassProgressBar* m_progress;
  TextLabel* m_figures;
  AeroButton* m_retry;
  AeroButton* m_cancel;
  AeroButton* m_dismiss;
};

}  // namespace mirolt::components
