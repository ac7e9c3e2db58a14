#pragma once
// Editing a document at a caret, as the report views, the template workspace and the header,
// footer and cover documents are edited by the program. The editor does not own the document.
//
// Caret: (item index, offset). In a text item the offset counts characters (0..length); at any
// other item 0 is before it and 1 after it. An empty document has the caret (0, 0).
// Editing operations (insertions, setItemText) do nothing and return false while the editor is
// read-only; clear(), format(), the current styles and tags work always.
// Insertion rules:
//  - text joins the text item at the caret when that item has the current text style and
//    paragraph style and no tag; otherwise it becomes a new item (splitting the item at the caret);
//  - an empty text item at the caret (an empty paragraph) is replaced by what is inserted;
//  - a line break (CR LF, CR or LF) in inserted text starts a new paragraph; where nothing follows
//    in the old paragraph the new paragraph holds an empty text item of the current text style;
//  - after an insertion the current styles follow the text item at the caret.
// Every change made through the editor emits changed().

#include "doc/document.h"

#include <QByteArray>
#include <QImage>
#include <QObject>

namespace corvanta {

class DocEditor : public QObject {
    Q_OBJECT

public:
    enum class CaretPlacement { After, Before };

    explicit DocEditor(Document *doc, QObject *parent = nullptr);

    Document &document() { return *mDoc; }
    const Document &document() const { return *mDoc; }

    // Grows with every change made through the editor (each changed()).
    quint64 revision() const { return mRevision; }

    bool isReadOnly() const { return mReadOnly; }
    void setReadOnly(bool readOnly) { mReadOnly = readOnly; }

    int caretItem() const;
    int caretOffset() const;
    // Places the caret, clipped to the document.
    void setCaret(int item, int offset);
    void moveCaretToEnd();
    // The item at the caret; nullptr in an empty document.
    DocItem *itemAtCaret() const;
    // Sets the tag of the item at the caret; false in an empty document.
    bool setCaretItemTag(const QString &tag);

    int currentTextStyle() const { return mTextStyle; }
    void setCurrentTextStyle(int no) { mTextStyle = no; }
    int currentParaStyle() const { return mParaStyle; }
    void setCurrentParaStyle(int no) { mParaStyle = no; }

    // Empties the document (styles stay); caret at the start. Emits changed() and cleared().
    void clear();
    // Reformats after direct changes to the document: normalises paragraphs and puts the caret at
    // the start of the document.
    void format();

    bool insertText(const QString &text, CaretPlacement placement = CaretPlacement::After);
    // Breaks the page at the caret. At the start of a paragraph an empty paragraph is left in
    // front of the break; the caret goes to the start of the paragraph after the break.
    bool insertPageBreak();
    // Inserts a picture; it becomes the item at the caret.
    bool insertPicture(const QImage &image);
    // Inserts another document's items with their styles merged into this document's sheet;
    // the caret ends after the inserted content.
    bool insertDocument(const Document &other);
    // The same from the native format's bytes; false (and no change) when they do not load.
    bool insertDocument(const QByteArray &nativeBytes, QString *error = nullptr);
    // Replaces a top-level text item's text as an editing operation.
    bool setItemText(int index, const QString &text);

signals:
    void changed();
    // The document was emptied by clear() (after changed()).
    void cleared();

private:
    struct Pos {
        int item;
        int offset;
    };

    Pos caretPos() const { return {caretItem(), caretOffset()}; }
    std::unique_ptr<DocItem> emptyItem(bool startsParagraph) const;
    void splitText(int item, int offset);
    Pos insertRun(Pos at, const QString &text, Pos *start);
    Pos breakParagraph(Pos at, Pos *before);
    void insertItemsAtCaret(ItemList items);
    void settleCurrentStyles();
    void noteChange();

    Document *mDoc;
    bool mReadOnly = false;
    int mCaretItem = 0;
    int mCaretOffset = 0;
    int mTextStyle = 0;
    int mParaStyle = 0;
    quint64 mRevision = 0;
};

}  // namespace corvanta
