#ifndef WORDPICTUREFILES_H
#define WORDPICTUREFILES_H

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace VEL_Report {

class TextFragment;

// The picture files a Word document is given. A raster picture is handed
// over as its own file, pixels and all. A vector picture is drawn into a PNG
// file at the size the layout draws it, in layout pixels (300 per inch, as
// sharp as the page), once per file and size, in a directory of its own that
// goes with this object.
class WordPictureFiles
{
public:
    WordPictureFiles();
    ~WordPictureFiles();

    // The file to insert for a picture fragment (kind 1 or 2); the
    // fragment's own file when it is no vector picture or cannot be drawn.
    QString fileFor(const TextFragment &picture);

private:
    QString rasterize(const QString &path, const QSize &size);

    std::unique_ptr<QTemporaryDir> m_directory;
    QHash<QString, QString> m_files; // "path|width|height" -> the PNG file

    Q_DISABLE_COPY(WordPictureFiles)
};

} // namespace VEL_Report

#endif // WORDPICTUREFILES_H
