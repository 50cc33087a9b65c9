/*
 * Offers the machine's drives and one branch of the folder tree for choosing a folder. setPath
 * lays the list out as the chain of parents, the folder itself and its direct subfolders, and
 * stores each entry's path and depth with the item. The delegate turns the depth into an indent,
 * and entryPath gives back the path. Clicking an entry only reports its row; whoever listens has
 * to call entryPath and setPath to move there.
 */
#include "platform/folder_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace platform {
namespace {
constexpr int path_role = Qt::UserRole;
constexpr int depth_role = Qt::UserRole + 1;
// The indentation of one level of folders, in pixels.
constexpr int level_indent = 12;

QString cleanAbsolute(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// The folder and every folder above it, the drive's root first.
QStringList chainTo(const QString& clean) {
    // Relies on a cleaned absolute path. The root's parent is the root itself, which ends the
    // loop: "/data/lab" gives "/", "/data", "/data/lab".
    QStringList chain{clean};
    for (QString up = QFileInfo(clean).path(); up != chain.front(); up = QFileInfo(up).path())
        chain.prepend(up);
    return chain;
}

// A root has no file name, so its entry shows the path.
QString entryName(const QString& clean, bool root) {
    return root ? QDir::toNativeSeparators(clean) : QFileInfo(clean).fileName();
}

// Indents each entry, its icon with it, by its depth below the drive's root.
class IndentingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        // Only the left edge moves, the right one stays: depth 2 starts 24 pixels in.
        indented.rect.setLeft(option.rect.left() + level_indent * index.data(depth_role).toInt());
        QStyledItemDelegate::paint(painter, indented, index);
    }
};
} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    for (const QFileInfo& d : QDir::drives())
        addItem(QDir::toNativeSeparators(d.absolutePath()));
}

QString DriveList::drive() const {
    return currentText();
}

void DriveList::selectDriveOf(const QString& folder) {
    const QString root = QDir::toNativeSeparators(QDir(cleanAbsolute(folder)).rootPath());
    // MatchFixedString ignores case, so a lower-case drive letter is found too; with no match the
    // choice stays as it is.
    const int i = findText(root, Qt::MatchFixedString);
    if (i >= 0) setCurrentIndex(i);
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new IndentingDelegate(this));
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit entryClicked(index.row()); });
}

bool FolderList::setPath(const QString& folder) {
    const QString clean = cleanAbsolute(folder);
    const QDir dir(clean);
    if (!dir.exists() || !dir.isReadable()) return false;
    const QStringList subfolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);

    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto add = [this](const QIcon& icon, const QString& name, const QString& path, int depth) {
        auto* item = new QListWidgetItem(icon, name, this);
        item->setData(path_role, QDir::toNativeSeparators(path));
        item->setData(depth_role, depth);
    };
    const QStringList chain = chainTo(clean);
    for (int depth = 0; depth < chain.size(); ++depth)
        add(open, entryName(chain[depth], depth == 0), chain[depth], depth);
    // The chain fills the first rows, so the folder's row is the chain length less one: for
    // "/data/lab" row 2, with its subfolders from row 3 at depth 3.
    const int current = static_cast<int>(chain.size()) - 1;
    for (const QString& name : subfolders)
        add(closed, name, dir.filePath(name), current + 1);
    setCurrentRow(current);
    path_ = QDir::toNativeSeparators(clean);
    return true;
}

QString FolderList::entryPath(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(path_role).toString() : QString();
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    // Enter is kept from the base class and reported like a click; without a current row it is
    // handled as usual.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        emit entryClicked(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace platform
