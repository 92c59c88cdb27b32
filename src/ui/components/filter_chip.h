#pragma once

#include "ui/components/tappable.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace mirolt::components {

inline constexpr int kFilterChipHeight = 24;
inline constexpr int kFilterChipPaddingX = 10;
// Fill alpha of a chip that is off: the colour shows as a hint without reading as chosen.
inline constexpr int kFilterChipOffAlpha = 60;

// A pill-shaped toggle for a filter. A chip with a colour (the DR badge colours) fills with it
// when on and carries black text, as the badges do; a chip without one uses the theme's
// selection colour. Off, the fill fades to a hint and the text takes the theme's foreground.
// A tap (click, or Enter, Return or Space from the keyboard) calls its action.
class FilterChip : public Tappable {
  Q_OBJECT

 public:
  FilterChip(const QString& text, std::optional<QColor> colour, bool on, std::function<void()> toggled,
             QWidget* parent = nullptr);

  bool IsOn() const { return m_on; }
  const QString& Text() const { return m_text; }
  QString AccessibleText() const override { return m_text; }
  std::optional<bool> AccessibleChecked() const override { return m_on; }
  // Shows the chip on or off without calling the action.
  void SetOn(bool on);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  // Calls the action, which decides the new state through SetOn.
  std::function<void()> tapAction() const override { return m_toggled; }
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fillColour() const;

  QString m_text;
  std::optional<QColor> m_colour;
  bool m_on;
  std::function<void()> m_toggled;
};

}  // namespace mirolt::components
