/*
 * Lays a tappable caption over a picture and drives the picture's translucency from a single fade
 * value, where 0 is opaque and 1 invisible.
 */
#include "ui/views/artist_tile.h"

#include "ui/canvas/image_object.h"
#include "ui/components/clickable_label.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/stack_layout.h"

namespace mirolt::views {

ArtistTile::ArtistTile(const QString& caption, const QImage& picture, std::function<void()> onTap,
                       QWidget* parent)
    : QWidget(parent),
      m_art(new canvas::ImageObject(picture)),
      m_caption(components::NewClickableLabel(caption, std::move(onTap))),
      m_fade(kAlbumArtFadeIn, 0, [this] {
        // Needs m_art, which is declared before m_fade and so is already set.
        m_art->SetTranslucency(m_fade.Value());
        m_art->Refresh();
      }, this),
      m_focusRing(this, 0) {
  m_art->SetFillMode(canvas::FillMode::Cover);
  // The caption sits in a column of its own, centred vertically between two spacers.
  auto* band = new layout::BoxLayout(Qt::Vertical);
  QWidget* column = layout::NewContainer(band, {});
  band->AddSpacer();
  band->addWidget(m_caption);
  band->AddSpacer();
  auto* stack = new layout::StackLayout(this);
  // Goes in before the column, so the caption is drawn over the art.
  stack->addWidget(m_art);
  stack->addWidget(column);
}

// Leaves the fade value alone; fading in is a separate call.
void ArtistTile::SetPicture(const QImage& picture) {
  m_art->SetImage(picture);
  m_art->Refresh();
}

bool ArtistTile::HasPicture() const { return !m_art->Image().isNull(); }

void ArtistTile::FadeIn() {
  // Restarts from invisible: a tile already at 0.3 would otherwise have no distance left to fade.
  m_fade.JumpTo(1);
  m_fade.FadeTo(kAlbumArtFinalTranslucency);
}

void ArtistTile::ShowFaded() { m_fade.JumpTo(kAlbumArtFinalTranslucency); }

}  // namespace mirolt::views
