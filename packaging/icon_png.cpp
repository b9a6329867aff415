// Writes the program's icon as a PNG of a given size for the desktop's icon
// theme. The drawing is pixel art, so it is only enlarged by whole factors,
// each source pixel becoming a square block: no new colours, no blur.
//
//   newton_icon_png <icon image> <size> <output.png>

#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <icon image> <size> <output.png>\n", argv[0]);
    return 2;
  }
  const QImage source(QString::fromLocal8Bit(argv[1]));
  if (source.isNull()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  bool is_number = false;
  const int size = QString::fromLocal8Bit(argv[2]).toInt(&is_number);
  if (!is_number || size <= 0 || source.width() != source.height() || size % source.width() != 0) {
    std::fprintf(stderr, "%s: %s is not a whole multiple of the %dx%d icon\n", argv[0], argv[2],
                 source.width(), source.height());
    return 1;
  }
  const QImage pixels = source.convertToFormat(QImage::Format_ARGB32);
  const QImage scaled = pixels.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // Nearest-pixel sampling at a whole factor should be exact block copying;
  // make sure of it rather than ship an icon with a shifted row or column.
  const int factor = size / source.width();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (scaled.pixel(x, y) != pixels.pixel(x / factor, y / factor)) {
        std::fprintf(stderr, "%s: pixel (%d, %d) is not a copy of its source pixel\n", argv[0], x,
                     y);
        return 1;
      }
    }
  }
  if (!scaled.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
    return 1;
  }
  return 0;
}
