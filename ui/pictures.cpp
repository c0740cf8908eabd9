#include "ui/pictures.h"

#include <QByteArray>
#include <QImageReader>
#include <QString>

QPixmap LoadPicture(const char* name)
{
    const QByteArray file(name);
    QImageReader reader(QStringLiteral(":/") + QString::fromLatin1(file), file.mid(file.lastIndexOf('.') + 1));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
