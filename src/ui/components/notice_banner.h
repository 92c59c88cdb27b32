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
inline constexpr int kNoticeBannerMargin = 12;  // from the parent's edge it sits at and its sides
inline constexpr int kNoticeBannerPadding = 8;  // around the text and the buttons
inline constexpr float kNoticeBannerBorderWidth = 1.5f;
inline constexpr int kNoticeBannerProgressGap = 4;  // between the message and the progress row

// A glass strip floating over the top (or bottom) of its parent's content that says something
// about the program's state without stopping the user: a wrapping message, an optional action
// button (Retry by default) and a Dismiss button. For work under way it also shows a progress
// row beneath the message (a glass progress bar and a line of figures) and a Cancel button. It
// follows its parent's size by itself and takes clicks only on its own area. Hidden until
// ShowNotice.
class NoticeBanner : public QWidget {
  Q_OBJECT

 public:
  // The border's colour tells a note (the theme's "primary") from a problem ("warning") at a
  // glance, so the banner stands apart from the glass cards beneath it.
  enum class Tone { Note, Problem };
  // The parent's edge the banner keeps to; two banners at different edges never cover each other.
  enum class Edge { Top, Bottom };

  NoticeBanner(glass::GlassPaneConfigPtr gpc, QWidget* parent, Edge edge = Edge::Top);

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The banner's height when it is `width` wide; leaves the message at its width there, which the
  // wrapping text needs to measure its height.
  int heightFor(int width);
  // The height of the progress row; 0 when it is hidden.
  int progressRowHeight() const;
  void layoutChildren();
  // Places the banner at the top of its parent, as wide as the parent allows.
  void place();

  std::function<void()> m_onRetry;
  std::function<void()> m_onCancel;
  Tone m_tone = Tone::Note;
  Edge m_edge;
  GlassFrame m_frame;
  TextLabel* m_text;
  GlassProgressBar* m_progress;
  TextLabel* m_figures;
  AeroButton* m_retry;
  AeroButton* m_cancel;
  AeroButton* m_dismiss;
};

}  // namespace mirolt::components
