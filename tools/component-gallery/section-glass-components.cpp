// Pictures of the glass button, the card, the clickable label and the DR badge.

#include "gallery.h"

#include "ui/components/aero_button.h"
#include "ui/components/card.h"
#include "ui/components/clickable_label.h"
#include "ui/components/squircle.h"
#include "ui/components/text_label.h"
#include "ui/theme/icons.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace mirolt::gallery {
namespace {

using namespace components;

void hover(QWidget* w) {
  QEnterEvent event(QPointF(4, 4), QPointF(4, 4), w->mapToGlobal(QPointF(4, 4)));
  QApplication::sendEvent(w, &event);
}

void press(QWidget* w) {
  QMouseEvent event(QEvent::MouseButtonPress, QPointF(4, 4), w->mapToGlobal(QPointF(4, 4)),
                    Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(w, &event);
}

// Rows: rest, hovered, pressed, disabled; columns: icon and text, text only, icon only.
const bool buttons = RegisterSection({
    "aero-button",
    {640, 360},
    [](const Context& ctx) {
      auto* grid = new QWidget;
      auto* layout = new QGridLayout(grid);
      const char* states[] = {"rest", "hover", "pressed", "disabled"};
      for (int row = 0; row < 4; ++row) {
        auto* caption = new TextLabel(QString::fromLatin1(states[row]));
        layout->addWidget(caption, row, 0);
        AeroButton* made[] = {
            NewAeroButtonWithIcon("Import from file", theme::IconFolderOpen(), ctx.gpc, nullptr),
            NewAeroButtonWithIcon("Save", nullptr, ctx.gpc, nullptr),
            NewAeroButtonWithIcon("", theme::IconArrowLeft(), ctx.gpc, nullptr),
        };
        for (int col = 0; col < 3; ++col) {
          made[col]->setObjectName(QString::fromLatin1(states[row]));
          made[col]->setEnabled(row != 3);
          layout->addWidget(made[col], row, col + 1, Qt::AlignCenter);
        }
      }
      return grid;
    },
    [](QWidget* grid) {
      for (AeroButton* b : grid->findChildren<AeroButton*>()) {
        if (b->objectName() == "hover") hover(b);
        if (b->objectName() == "pressed") {
          hover(b);
          press(b);
        }
      }
    },
});

QWidget* sampleBody(const QString& text) {
  auto* body = new TextLabel(text);
  body->SetWrap(TextLabel::Wrap::Word);
  return body;
}

// A card as made, the same card after its first refresh, a card with a back button, and a
// card without a header.
const bool cards = RegisterSection({
    "card",
    {960, 540},
    [](const Context& ctx) {
      auto* grid = new QWidget;
      auto* layout = new QGridLayout(grid);
      layout->setSpacing(12);
      const QString body = "Twelve albums by seven artists, with their dynamic range.";
      layout->addWidget(NewCard("As made", "Subtitle before the first refresh", sampleBody(body),
                                ctx.gpc, nullptr), 0, 0);
      auto* refreshed = NewCard("Refreshed", "Subtitle in the secondary style",
                                sampleBody(body), ctx.gpc, nullptr);
      refreshed->Refresh();
      layout->addWidget(refreshed, 0, 1);
      auto* back = NewCard("Kind of Blue", "Miles Davis · 1959", sampleBody(body), ctx.gpc, [] {});
      back->Refresh();
      layout->addWidget(back, 1, 0);
      layout->addWidget(NewCard("", "", sampleBody("A card without header."), ctx.gpc, nullptr),
                        1, 1);
      return grid;
    },
    nullptr,
});

// Captions at rest and hovered, one long enough to wrap, over tiles of a slightly darker tint.
const bool labels = RegisterSection({
    "clickable-label",
    {640, 360},
    [](const Context&) {
      auto* row = new QWidget;
      auto* layout = new QHBoxLayout(row);
      layout->setSpacing(16);
      const char* names[] = {"Miles Davis", "Hovered caption",
                             "The Dark Side of the Moon (50th Anniversary Remaster)"};
      for (const char* name : names) {
        auto* label = NewClickableLabel(QString::fromUtf8(name), nullptr);
        label->setObjectName(QString::fromUtf8(name));
        label->setFixedWidth(160);
        layout->addWidget(label, 0, Qt::AlignVCenter);
      }
      return row;
    },
    [](QWidget* row) {
      for (ClickableLabel* l : row->findChildren<ClickableLabel*>())
        if (l->objectName() == "Hovered caption") hover(l);
    },
});

// Every colour step of the badge at the table's size, and a pill.
const bool badges = RegisterSection({
    "squircle",
    {640, 200},
    [](const Context&) {
      auto* column = new QWidget;
      auto* layout = new QVBoxLayout(column);
      auto* row = new QHBoxLayout;
      // Badges are kept at their minimum size, as the track table's fixed-size cells do.
      auto fixed = [](Squircle* badge) {
        badge->setFixedSize(badge->minimumSizeHint());
        return badge;
      };
      for (int dr : {-1, 7, 8, 9, 10, 11, 12, 13, 14, 20}) {
        row->addWidget(fixed(NewSquircle(static_cast<int8_t>(dr),
                                         QSize(drSquircleSize, drSquircleSize))));
      }
      row->addStretch();
      layout->addLayout(row);
      layout->addWidget(fixed(NewSquircle(12, QSize(56, 28))));
      layout->addWidget(fixed(NewSquircle(9, QSize(64, 64))));
      return column;
    },
    nullptr,
});

}  // namespace
}  // namespace mirolt::gallery
