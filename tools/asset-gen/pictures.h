#pragma once

#include <QByteArray>
#include <QImage>

namespace mirolt::tools {

// The application icon: six rounded bars arranged like a level meter on a transparent square.
QImage DrawLogo();

// The about page's e-mail animation as a finished GIF file.
QByteArray DrawEmailGif();

}  // namespace mirolt::tools
