#include "refbooks/norms_window.h"

#include "data/data_module.h"
#include "data/field.h"
#include "data/sql_text.h"
#include "refbooks/repricing_preview.h"
#include "ui/clock.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/modal.h"
#include "ui/roster.h"
#include "ui/user_locale.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>
#include <optional>

namespace refbooks {
namespace {

// The grid's columns: field, title, width.
struct NormColumn {
    const char* field;
    QString title;
    int width;
};
const NormColumn normColumns[] = {
    {"norma", QStringLiteral("Норматив"), 133},
    {"price", QStringLiteral("Цена"), 105},
    {"prize", QStringLiteral("Премия, %"), 82},
};
constexpr int normColumnCount = 3;
constexpr int priceColumn = 1;

QString fieldOf(int column) { return QString::fromLatin1(normColumns[column].field); }

// What a norm's cells take: digits, and for the price one separator among them. No sign, no
// exponent: a norm is never negative, and what is stored is what was typed.
bool plainDigits(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}
bool plainPrice(const QString& text) {
    static const QRegularExpression price(QStringLiteral("^([0-9]+[.,]?[0-9]*|[.,][0-9]+)$"));
    return price.match(text).hasMatch();
}

// The price column is a binary floating-point number: it keeps 15 significant digits exactly and
// would store a longer price changed.
constexpr int priceDigits = 15;
bool priceKeptExactly(const data::Decimal& price) {
    const QString digits = price.toString().remove(u'.').remove(u'-');
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0') ++first;
    return digits.size() - first <= priceDigits;
}

// A value typed into a cell (blanks trimmed, not empty) as the column stores it, or what is wrong
// with it. Numbers typed with a comma or a point are the same number.
struct TypedValue {
    QVariant value;
    QString problem;   // empty when the value is taken
};
TypedValue typedValue(int column, const QString& typed) {
    if (column == priceColumn) {
        const auto price = plainPrice(typed) ? data::Decimal::parse(typed) : std::nullopt;
        if (!price) return {{}, QStringLiteral("Цена должна быть числом, например 12,5")};
        if (!priceKeptExactly(*price)) return {{}, QStringLiteral("Цена: не больше 15 значащих цифр")};
        return {QVariant::fromValue(*price), {}};
    }
    bool whole = false;
    const qint64 number = typed.toLongLong(&whole);
    if (!whole || !plainDigits(typed) || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return {{}, column == 0 ? QStringLiteral("Норматив должен быть целым числом")
                                : QStringLiteral("Премия должна быть целым числом процентов")};
    return {int(number), {}};
}

// "«Цена» и «Премия, %»": the titles of the columns left empty.
QString emptyColumnsText(const QList<int>& columns) {
    QStringList titles;
    for (const int column : columns) titles << QStringLiteral("«%1»").arg(normColumns[column].title);
    if (titles.size() == 1) return titles.front();
    const QString last = titles.takeLast();
    return titles.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}

}  // namespace

// The norms as the grid shows them: every stored norm, the row being typed into with what was
// typed, and a last line that starts a new norm.
class NormGridModel : public QAbstractTableModel {
public:
    explicit NormGridModel(NormsWindow& window) : QAbstractTableModel(&window), window_(window) {
        connect(&window.normRows, &data::Dataset::aboutToChangeRows, this, [this] { beginResetModel(); });
        connect(&window.normRows, &data::Dataset::rowsChanged, this, [this] { endResetModel(); });
    }

    void refresh() {
        beginResetModel();
        endResetModel();
    }
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, normColumnCount - 1)); }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !window_.normRows.isOpen() ? 0 : window_.normRows.recordCount() + 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : refbooks::normColumnCount; }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }

    QString text(int row, int column) const {
        const QVariant value = valueAt(row, column);
        if (value.typeId() == QMetaType::QString) return value.toString();   // typed, not stored
        return column == priceColumn ? NormsWindow::priceText(value) : data::displayText(value);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) return text(index.row(), index.column());
        if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole) return false;
        bool stored = false;
        ui::runGuarded([&] { stored = window_.typeInto(index.row(), index.column(), value.toString()); });
        return stored;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal) {
            if (section < 0 || section >= refbooks::normColumnCount) return {};
            if (role == Qt::DisplayRole) return normColumns[section].title;
            if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
            return {};
        }
        if (role != Qt::DisplayRole) return {};
        // The row indicator: the line of a new norm, and the row typed into and not stored.
        if (section == window_.normRows.recordCount()) return QStringLiteral("*");
        const data::Dataset& normRows = window_.normRows;
        if (normRows.isEditing() && !normRows.isInserting() && section == normRows.recNo() - 1) return QStringLiteral("I");
        return QString();
    }

private:
    QVariant valueAt(int row, int column) const {
        const data::Dataset& normRows = window_.normRows;
        if (!normRows.isOpen()) return {};
        const QString field = fieldOf(column);
        const bool pending = normRows.isEditing() && (normRows.isInserting() ? row == normRows.recordCount()
                                                                      : row == normRows.recNo() - 1);
        if (pending) return normRows.wholeField(field).value();
        if (row >= normRows.recordCount()) return {};
        return normRows.value(row, normRows.columnIndex(field));
    }

    NormsWindow& window_;
};

// The editor of a cell keeps Tab, Shift+Tab and Enter: they end the cell and move within the grid,
// so that none of them reaches the window's buttons while a value is being typed.
class NormCellDelegate : public QStyledItemDelegate {
public:
    explicit NormCellDelegate(NormsWindow& window) : QStyledItemDelegate(&window), window_(window) {}

    // Closes `editor` and hands its text to the window, which takes it and moves on.
    void finish(QWidget* editor, NormsWindow::Move move) {
        const auto* box = qobject_cast<QLineEdit*>(editor);
        const QString text = box ? box->text() : QString();
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        window_.cellLeft(text, move);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
        std::optional<NormsWindow::Move> move;
        if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && shift)) move = NormsWindow::Move{-1, true};
        else if (key->key() == Qt::Key_Tab) move = NormsWindow::Move{1, true};
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) move = NormsWindow::Move{1, false};
        if (!move) return QStyledItemDelegate::eventFilter(object, event);
        auto* editor = qobject_cast<QWidget*>(object);
        ui::runGuarded([&] { finish(editor, *move); });
        return true;
    }

private:
    NormsWindow& window_;
};

}  // namespace refbooks

NormsWindow::NormsWindow(Roster& roster)
    : ui::Form(QStringLiteral("norms"), QStringLiteral("Норматив")),
      normRows(roster.dataModule->connection, QStringLiteral("select * from accounts_dep.norm order by norma")),
      roster_(roster),
      dm_(*roster.dataModule) {
    // Each showing opens the table for its operation; it is not read at start-up, where nothing
    // would look at it.
    normRows.setUpdateTable(QStringLiteral("accounts_dep.norm"), {QStringLiteral("id")});
    buildControls();
}

void NormsWindow::buildControls() {
    model_ = new refbooks::NormGridModel(*this);
    delegate_ = new refbooks::NormCellDelegate(*this);
    normGrid = new QTableView(this);
    normGrid->setObjectName(QStringLiteral("normGrid"));
    normGrid->setModel(model_);
    normGrid->setItemDelegate(delegate_);
    normGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    normGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    normGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    normGrid->setTabKeyNavigation(true);
    normGrid->verticalHeader()->setFixedWidth(16);
    normGrid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A click on a title would move to another row past the check of a pending one.
    normGrid->verticalHeader()->setSectionsClickable(false);
    normGrid->horizontalHeader()->setSectionsClickable(false);
    normGrid->horizontalHeader()->setHighlightSections(false);
    int width = 16 + 4;
    for (int column = 0; column < refbooks::normColumnCount; ++column) {
        normGrid->setColumnWidth(column, refbooks::normColumns[column].width);
        width += refbooks::normColumns[column].width;
    }
    normGrid->setMinimumSize(width + 20, 240);
    normGrid->viewport()->installEventFilter(this);
    normGrid->installEventFilter(this);
    connect(normGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { ui::runGuarded([&] { keepToPendingRow(current.row()); }); });

    saveButton = ui::makeButton(this, QStringLiteral("saveButton"), QStringLiteral("Сохранить"));
    deleteButton = ui::makeButton(this, QStringLiteral("deleteButton"), QStringLiteral("Удалить"));
    saveButton->setDefault(true);
    repricingButton = ui::makeButton(this, QStringLiteral("repricingButton"), QStringLiteral("Что изменится"));
    // It reads the price still being typed, so clicking it must not take the focus from the cell,
    // which would store the price; F3 reaches it from the keyboard.
    repricingButton->setFocusPolicy(Qt::NoFocus);
    repricingButton->setShortcut(QKeySequence(Qt::Key_F3));
    repricingButton->setToolTip(QStringLiteral("F3"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addWidget(deleteButton);
    buttons->addWidget(repricingButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(normGrid, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(saveButton, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(deleteButton, &QPushButton::clicked, this, ui::guarded([this] { deleteNorm(); }));
    connect(repricingButton, &QPushButton::clicked, this, ui::guarded([this] { showRepricing(); }));
}

void NormsWindow::showRepricing() {
    const QModelIndex current = normGrid->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    QVariant price;
    const auto* typing = current.column() == refbooks::priceColumn
                             ? qobject_cast<QLineEdit*>(normGrid->indexWidget(current)) : nullptr;
    if (typing) price = typing->text().trimmed();
    else if (row >= 0 && row == pendingRow()) price = normRows.wholeField(QStringLiteral("price")).value();
    else if (row >= 0 && row < normRows.recordCount()) price = normRows.value(row, normRows.columnIndex(QStringLiteral("price")));

    std::optional<data::Decimal> newPrice;
    if (price.typeId() == QMetaType::QString) {
        const refbooks::TypedValue typed = refbooks::typedValue(refbooks::priceColumn, price.toString());
        if (typed.problem.isEmpty()) newPrice = data::decimalOf(typed.value);
    } else {
        newPrice = data::decimalOf(price);
    }
    if (!newPrice) {
        ui::dialogs().message(QStringLiteral("Введите цену норматива числом, например 12,5"),
                              QStringLiteral("Что изменится"), ui::Icon::Information);
        return;
    }
    const bool storedRow = row >= 0 && row < normRows.recordCount() && !(normRows.isInserting() && row == pendingRow());
    const qint64 normId =
        storedRow ? data::Field(normRows.value(row, normRows.columnIndex(QStringLiteral("id")))).asInteger() : 0;
    const auto months = refbooks::previewRepricing(dm_.connection, operationId_, normId, *newPrice, ui::today());
    ui::dialogs().message(refbooks::repricingText(months, ui::userDecimalSeparator()),
                          QStringLiteral("Что изменится"), ui::Icon::Information);
}

QString NormsWindow::priceText(const QVariant& price) {
    if (price.typeId() == QMetaType::QString) return price.toString();
    const auto exact = data::decimalOf(price);
    if (!exact) return QString();
    const data::Decimal shown = exact->rounded(3);
    const QChar separator = ui::userDecimalSeparator();
    return shown.scale() <= 2 ? shown.toFixed(2, separator) : shown.toString(separator);
}

int NormsWindow::showNormsOf(qint64 operationId) {
    operationId_ = operationId;
    newRow_ = false;
    normRows.close();
    normRows.setFilter(QStringLiteral("o_id=") + sql::integer(operationId));
    normRows.setFiltered(true);
    normRows.open();
    normGrid->setCurrentIndex(model_->index(0, 0));
    return ui::showModal(*this);
}

void NormsWindow::formActivate() {
    normGrid->setFocus();
    if (!normGrid->currentIndex().isValid()) normGrid->setCurrentIndex(model_->index(0, 0));
}

int NormsWindow::pendingRow() const {
    if (!normRows.isEditing()) return -1;
    return normRows.isInserting() ? normRows.recordCount() : normRows.recNo() - 1;
}

bool NormsWindow::typeInto(int row, int column, const QString& text) {
    const Typed typed = take(row, column, text);
    return typed == Typed::Pending || typed == Typed::Stored;
}

// The value goes into its row, which is stored once every cell holds a number. A value that is no
// number is refused with a message and kept as typed, so that the user sees and mends it.
NormsWindow::Typed NormsWindow::take(int row, int column, const QString& text) {
    if (!normRows.isOpen() || column < 0 || column >= refbooks::normColumnCount || row < 0 || row > normRows.recordCount())
        return Typed::Refused;
    if (text == model_->text(row, column)) return Typed::Unchanged;
    if (!enterRow(row)) return Typed::Refused;
    normRows.setFieldValue(refbooks::fieldOf(column), text);
    model_->rowChanged(pendingRow());
    const QString typed = text.trimmed();
    const QString problem = typed.isEmpty() ? QString() : refbooks::typedValue(column, typed).problem;
    if (!problem.isEmpty()) {
        ui::showError(problem);
        return Typed::Refused;
    }
    if (!pendingProblem().text.isEmpty()) return Typed::Pending;
    storePending();
    showRow(normRows.field(QStringLiteral("id")).value(), column);
    return Typed::Stored;
}

// A key ended the edit of the current cell with `text` in it. A refused value goes back into its
// cell's editor; otherwise the cursor moves on, and a row that cannot be left keeps it.
void NormsWindow::cellLeft(const QString& text, Move move) {
    const QModelIndex cell = normGrid->currentIndex();
    if (!cell.isValid()) return;
    const bool newRow = cell.row() == normRows.recordCount();
    const Typed typed = take(cell.row(), cell.column(), text);
    if (typed == Typed::Refused) {
        const QModelIndex again = model_->index(pendingRow() >= 0 ? pendingRow() : cell.row(), cell.column());
        normGrid->setCurrentIndex(again);
        normGrid->edit(again);
        return;
    }
    moveFrom(normGrid->currentIndex(), newRow && typed == Typed::Stored, move);
}

// From the last cell of a row the cursor goes to the first of the next; after a new norm is stored
// that is the line of the next new norm, wherever the stored one was sorted to.
void NormsWindow::moveFrom(const QModelIndex& cell, bool storedNewRow, Move move) {
    int row = cell.row();
    int column = cell.column() + move.step;
    if (column >= refbooks::normColumnCount) {
        column = 0;
        row = storedNewRow ? normRows.recordCount() : row + 1;
    } else if (column < 0) {
        column = refbooks::normColumnCount - 1;
        row -= 1;
    }
    if (row != cell.row() && !keepToPendingRow(row)) {
        if (move.edit) normGrid->edit(normGrid->currentIndex());
        return;
    }
    if (row < 0 || row >= model_->rowCount()) return;
    normGrid->setCurrentIndex(model_->index(row, column));
    if (move.edit) normGrid->edit(normGrid->currentIndex());
}

// A value still in a cell's editor goes into its row, as when the cell is left.
void NormsWindow::finishCellEdit() {
    QWidget* editor = normGrid->indexWidget(normGrid->currentIndex());
    if (editor) delegate_->finish(editor, Move{0, false});
}

// Entering a column: the line of a new norm starts a new row, any other row is edited. A row typed
// into and not stored is stored first; when it cannot be, the other row is not entered.
bool NormsWindow::enterRow(int row) {
    const int pending = pendingRow();
    if (pending == row) return true;
    if (pending >= 0) {
        const bool newLine = row == normRows.recordCount();
        const QVariant id = newLine ? QVariant() : normRows.value(row, normRows.columnIndex(QStringLiteral("id")));
        if (!storePending()) return false;
        if (newLine) row = normRows.recordCount();
        else if (normRows.locate(QStringLiteral("id"), id)) row = normRows.recNo() - 1;
        else return false;   // gone meanwhile
    }
    if (row == normRows.recordCount()) {
        normRows.append();
        newRow_ = true;
    } else {
        normRows.setRecNo(row + 1);
        normRows.edit();
        newRow_ = false;
    }
    return true;
}

// A pending row is stored only whole: a new row gets the operation's id, and the table is refreshed,
// storing the row first. A row with an empty cell or a value that is no number is not stored: the
// user is told what to mend and the row stays as typed; a database error leaves it so too.
bool NormsWindow::storePending() {
    if (!normRows.isEditing()) return true;
    if (!normRows.isModified()) {
        dropPending();
        return true;
    }
    const Problem problem = pendingProblem();
    if (!problem.text.isEmpty()) {
        ui::showError(problem.text);
        return false;
    }
    convertTyped();
    if (newRow_) normRows.setFieldValue(QStringLiteral("o_id"), operationId_);
    normRows.post();
    newRow_ = false;
    const QVariant id = normRows.field(QStringLiteral("id")).value();
    normRows.reopen();
    normRows.locate(QStringLiteral("id"), id);
    return true;
}

// A value that is no number comes first; then the cells left empty, which a norm read from an older
// database may have as well.
NormsWindow::Problem NormsWindow::pendingProblem() const {
    if (!normRows.isEditing()) return {};
    QList<int> empty;
    for (int column = 0; column < refbooks::normColumnCount; ++column) {
        const QVariant value = normRows.wholeField(refbooks::fieldOf(column)).value();
        if (value.typeId() != QMetaType::QString) {
            if (value.isNull()) empty << column;
            continue;
        }
        const QString typed = value.toString().trimmed();
        if (typed.isEmpty()) {
            empty << column;
            continue;
        }
        const QString problem = refbooks::typedValue(column, typed).problem;
        if (!problem.isEmpty()) return {problem, column};
    }
    if (empty.isEmpty()) return {};
    return {QStringLiteral("Норма не записана: заполните ") + refbooks::emptyColumnsText(empty), empty.front()};
}

void NormsWindow::convertTyped() {
    for (int column = 0; column < refbooks::normColumnCount; ++column) {
        const QString field = refbooks::fieldOf(column);
        const QVariant value = normRows.wholeField(field).value();
        if (value.typeId() == QMetaType::QString)
            normRows.setFieldValue(field, refbooks::typedValue(column, value.toString().trimmed()).value);
    }
}

// The cursor may not leave a pending row that cannot be stored: the user is told what is missing
// and the cursor goes back to that cell. True when it may go to `wantedRow`.
bool NormsWindow::keepToPendingRow(int wantedRow) {
    const int pending = pendingRow();
    if (keepingToPendingRow_ || pending < 0 || wantedRow == pending) return true;
    const Problem problem = pendingProblem();
    if (problem.text.isEmpty()) return true;
    keepingToPendingRow_ = true;
    const auto done = qScopeGuard([this] { keepingToPendingRow_ = false; });
    ui::showError(problem.text);
    goToProblem(problem);
    return false;
}

void NormsWindow::goToProblem(const Problem& problem) {
    const int pending = pendingRow();
    if (pending >= 0) normGrid->setCurrentIndex(model_->index(pending, problem.column));
}

void NormsWindow::dropPending() {
    if (!normRows.isEditing()) return;
    normRows.cancel();
    newRow_ = false;
    model_->refresh();
}

void NormsWindow::showRow(const QVariant& id, int column) {
    if (!id.isNull()) normRows.locate(QStringLiteral("id"), id);
    const int row = normRows.isEmpty() ? 0 : normRows.recNo() - 1;
    normGrid->setCurrentIndex(model_->index(row, column));
}

// The grid's current row goes, unless it is the operation's last norm; the table is refreshed.
void NormsWindow::deleteNorm() {
    const QModelIndex current = normGrid->currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    dropPending();
    if (normRows.recordCount() > 1 && current.isValid() && current.row() < normRows.recordCount()) {
        normRows.setRecNo(current.row() + 1);
        normRows.deleteCurrent();
    }
    const int row = normRows.recNo();
    normRows.reopen();
    normRows.setRecNo(row);
    normGrid->setCurrentIndex(model_->index(std::max(0, normRows.recNo() - 1), column));
}

void NormsWindow::save() {
    finishCellEdit();
    if (!storePending()) {
        goToProblem(pendingProblem());
        return;
    }
    // The price list counts the norms and finds the lowest price again, on the same row.
    data::Dataset& oper = dm_.pricedOperations;
    const int row = oper.recNo();
    oper.reopen();
    oper.setRecNo(row);
    accept();
}

void NormsWindow::keyPressEvent(QKeyEvent* event) {
    // "Сохранить" is the cancel button as well: Escape saves.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        saveButton->click();
        return;
    }
    ui::Form::keyPressEvent(event);
}

// A click on another row is refused before the grid moves there, as a key is. Tab moves from cell
// to cell, so Ctrl+Tab is the key that leaves the grid for the buttons.
bool NormsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == normGrid && event->type() == QEvent::KeyPress) {
        const ui::GridExit exit = ui::gridExitKey(static_cast<QKeyEvent*>(event));
        if (exit != ui::GridExit::None) {
            focusNextPrevChild(exit == ui::GridExit::Next);
            return true;
        }
    }
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == normGrid->viewport() && press) {
        const QModelIndex clicked = normGrid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        bool stays = false;
        ui::runGuarded([&] { stays = clicked.isValid() && !keepToPendingRow(clicked.row()); });
        if (stays) return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// The close box leaves what was typed into an open cell, as Escape in the cell does. A pending row
// goes only when the user agrees; otherwise the window stays on it.
void NormsWindow::reject() {
    if (QWidget* editor = normGrid->indexWidget(normGrid->currentIndex()))
        emit delegate_->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    if (normRows.isModified()) {
        const Problem problem = pendingProblem();
        const QString what = problem.text.isEmpty() ? QStringLiteral("Норма не записана") : problem.text;
        if (!ui::dialogs().question(what + QStringLiteral("\n\nЗакрыть окно, не записывая эту норму?"), windowTitle())) {
            goToProblem(problem);
            return;
        }
    }
    dropPending();
    ui::Form::reject();
}
