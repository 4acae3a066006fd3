/*
 * Lays a layout out over rows as prepared pages of placed items. A single Pass walks the rows
 * once: it closes and opens groups where their keys change, places each band at a running vertical
 * position `y_`, and starts a new page when a band does not fit. Each page gets the page footer at
 * its bottom and, after a break, the headers of groups still open that repeat on every page. Sums
 * accumulate per Sum element, keyed by the element's address, and go back to zero after each band
 * that shows them with `reset` set.
 */
#include "reportengine/prepared_report.h"

#include "data/field.h"
#include "reportengine/format.h"
#include "reportengine/rows.h"

#include <map>

namespace reportengine {

// Texts in the order they were placed; lines and shades carry none.
QStringList PreparedPage::texts() const {
    QStringList out;
    for (const PlacedItem& item : items)
        if (item.kind == PlacedItem::Kind::Text) out << item.text;
    return out;
}

// `occurrence` counts down only on items with that name, so 0 gives the first such item and 1 the
// second; null when there are fewer.
const PlacedItem* PreparedPage::named(const QString& name, int occurrence) const {
    for (const PlacedItem& item : items)
        if (item.name == name && occurrence-- == 0) return &item;
    return nullptr;
}

namespace {

// One run of the layout over the rows.
class Pass {
public:
    // One started flag per group, all false until the group's header has been placed.
    Pass(const Layout& layout, const Rows& rows) : layout_(layout), rows_(rows), started_(layout.groups.size()) {
        report_.page = layout.page;
        report_.zoom = layout.zoom;
    }

    // Per row: footers of the groups that end, using the previous row; headers from the first
    // changed group inward; the row added to the sums; then the detail. Example: groups A and B,
    // where B's key changes at row 5 and A's does not: first is 1, so B's footer shows row 4 and
    // B's header row 5.
    PreparedReport run() {
        startPage();
        if (layout_.title) place(*layout_.title, -1);
        const int count = rows_.count();
        for (int row = 0; row < count; ++row) {
            // Accumulating before the detail band is placed means a sum in the detail already
            // includes its own row.
            const size_t first = firstGroupStartingAt(row);
            if (row > 0) endGroups(first, row - 1);
            for (size_t g = first; g < layout_.groups.size(); ++g) startGroup(g, row);
            accumulate(row);
            place(layout_.detail, row);
        }
        // With no rows, only groups without a key print a header and a footer, with row -1 and so
        // with empty fields; keyed groups never start.
        if (count == 0)
            for (size_t g = 0; g < layout_.groups.size(); ++g)
                if (!layout_.groups[g].key) startGroup(g, -1);
        // Closes every group still open; with no rows the last row is -1.
        endGroups(0, count - 1);
        finishPage();
        return std::move(report_);
    }

private:
    // The outermost group whose key changes at `row` (every group starts at the first row);
    // the number of groups when none does.
    size_t firstGroupStartingAt(int row) const {
        for (size_t g = 0; g < layout_.groups.size(); ++g) {
            const Expression& key = layout_.groups[g].key;
            // Groups run from the outermost in, so returning the first one that changed also
            // restarts every group inside it. A group without a key starts only at row 0.
            if (row == 0 || (key && key(RowView(rows_, row)) != key(RowView(rows_, row - 1)))) return g;
        }
        return layout_.groups.size();
    }

    // The header stays with its children: when they do not fit together, they open the next page.
    // The group counts as started only once they stand, so the page they open does not repeat them
    // above themselves, nor show the header of the group that ended.
    void startGroup(size_t g, int row) {
        const Group& group = layout_.groups[g];
        // The header and all its children are measured together so that the check below keeps them
        // on one page.
        double height = group.header.height;
        for (const Band& child : group.children) height += child.height;
        if (!fits(height)) newPage();
        place(group.header, row);
        for (const Band& child : group.children) place(child, row);
        started_[g] = true;
    }

    // Footers of the started groups from the innermost out to group `outermost`.
    void endGroups(size_t outermost, int lastRow) {
        // `g-- > outermost` visits groups from the innermost down to `outermost` inclusive, and it
        // ends at 0 without wrapping the unsigned index.
        for (size_t g = layout_.groups.size(); g-- > outermost;) {
            if (!started_[g]) continue;
            started_[g] = false;
            if (layout_.groups[g].footer) place(*layout_.groups[g].footer, lastRow);
        }
    }

    void accumulate(int row) {
        const RowView view(rows_, row);
        forEachSum([&](const Element& e) {
            // The expression wins over the field. A value with no decimal form adds zero, and when
            // `plus` gives no value the total stays as it was.
            const QVariant value = e.expression ? e.expression(view) : view.value(e.field);
            const data::Decimal add = data::decimalOf(value).value_or(data::Decimal());
            // `operator[]` starts a sum at a zero Decimal the first time.
            data::Decimal& total = sums_[&e];
            total = total.plus(add).value_or(total);
        });
    }

    // Reaches every Sum element in every band, so each one adds every row, wherever it stands.
    template <typename F>
    void forEachSum(F f) const {
        auto inBand = [&](const Band& band) {
            for (const Element& e : band.elements)
                if (e.kind == Element::Kind::Sum) f(e);
        };
        if (layout_.title) inBand(*layout_.title);
        for (const Group& g : layout_.groups) {
            inBand(g.header);
            for (const Band& child : g.children) inBand(child);
            if (g.footer) inBand(*g.footer);
        }
        inBand(layout_.detail);
        if (layout_.pageFooter) inBand(*layout_.pageFooter);
    }

    double bodyBottom() const {
        const Page& p = layout_.page;
        // The body ends above the page footer's height, which is kept free on every page.
        return p.height() - p.marginBottom - (layout_.pageFooter ? layout_.pageFooter->height : 0);
    }

    void startPage() {
        report_.pages.emplace_back();
        y_ = layout_.page.marginTop;
        // Repeated headers are drawn without a fit check, with the fields of the last row printed.
        for (size_t g = 0; g < layout_.groups.size(); ++g)
            if (started_[g] && layout_.groups[g].repeatOnEveryPage) {
                draw(layout_.groups[g].header, lastRow_);
                for (const Band& child : layout_.groups[g].children) draw(child, lastRow_);
            }
        // The body starts below the repeated headers, so `fits` still treats the page as empty.
        pageBodyTop_ = y_;
    }

    void finishPage() {
        if (!layout_.pageFooter) return;
        // The page footer always stands at the bottom of the body, however little the page holds.
        y_ = bodyBottom();
        draw(*layout_.pageFooter, lastRow_);
    }

    // Whether `height` more fits on the page; anything fits a page that holds nothing of its own yet.
    bool fits(double height) const {
        // The 1e-9 tolerates rounding. The second clause lets a band taller than a whole page onto
        // an empty one instead of opening new pages without end.
        return y_ + height <= bodyBottom() + 1e-9 || y_ <= pageBodyTop_ + 1e-9;
    }

    void newPage() {
        finishPage();
        startPage();
    }

    // A band that does not fit goes to a new page.
    void place(const Band& band, int row) {
        if (!fits(band.height)) newPage();
        // Row -1 (title, group with no rows) keeps the last row for repeated bands.
        if (row >= 0) lastRow_ = row;
        draw(band, row);
        // The reset comes after drawing, so the band shows the total before it goes back to zero.
        for (const Element& e : band.elements)
            if (e.kind == Element::Kind::Sum && e.reset) sums_[&e] = data::Decimal();
    }

    void draw(const Band& band, int row) {
        PreparedPage& page = report_.pages.back();
        const double left = layout_.page.marginLeft;
        const double width = layout_.page.bodyWidth();
        // The shade goes first so the elements and lines stand over it.
        if (band.shading) page.items.push_back(shadeItem(QRectF(left, y_, width, band.height), *band.shading));
        for (const Element& e : band.elements) page.items.push_back(placed(e, band, row));
        if (band.lineAbove) page.items.push_back(lineItem(QRectF(left, y_, width, 0)));
        if (band.lineBelow) page.items.push_back(lineItem(QRectF(left, y_ + band.height, width, 0)));
        y_ += band.height;
    }

    static PlacedItem shadeItem(const QRectF& rect, const QColor& color) {
        PlacedItem item;
        item.kind = PlacedItem::Kind::Shade;
        item.rect = rect;
        item.color = color;
        return item;
    }

    static PlacedItem lineItem(const QRectF& rect) {
        PlacedItem item;
        item.kind = PlacedItem::Kind::Line;
        item.rect = rect;
        return item;
    }

    PlacedItem placed(const Element& e, const Band& band, int row) {
        PlacedItem item;
        item.name = e.name;
        item.color = e.color;
        item.pen = e.pen;
        item.align = e.align;
        item.font = e.font;
        const double x = layout_.page.marginLeft + e.x;
        // An element other than a line with no height runs from its y to the band's bottom: with a
        // band 20 high and y 5 it is 15 high. Lines keep height 0.
        const double height = e.height > 0 || e.kind == Element::Kind::Line ? e.height : band.height - e.y;
        item.rect = QRectF(x, y_ + e.y, e.width, height);
        switch (e.kind) {
        case Element::Kind::Line: item.kind = PlacedItem::Kind::Line; break;
        case Element::Kind::Shade: item.kind = PlacedItem::Kind::Shade; break;
        default: item.text = textOf(e, row); break;
        }
        return item;
    }

    QString textOf(const Element& e, int row) {
        switch (e.kind) {
        case Element::Kind::Label: return e.text;
        // The page count so far is the 1-based number of the page being filled.
        case Element::Kind::PageNumber: return QString::number(report_.pages.size());
        case Element::Kind::Sum: return formatValue(QVariant::fromValue(sums_[&e]), e.mask);
        case Element::Kind::Field:
            // Bands placed with row -1 show empty fields and expressions.
            return row < 0 ? QString() : formatValue(rows_.value(row, e.field), e.mask);
        case Element::Kind::Expression:
            return row < 0 || !e.expression ? QString() : formatValue(e.expression(RowView(rows_, row)), e.mask);
        default: return {};
        }
    }

    const Layout& layout_;
    const Rows& rows_;
    PreparedReport report_;
    std::vector<bool> started_;
    std::map<const Element*, data::Decimal> sums_;
    double y_ = 0;
    double pageBodyTop_ = 0;
    int lastRow_ = -1;   // fields on repeated headers and footers show the last row printed
};

}  // namespace

// A fresh Pass for each call, so no state carries over between reports.
PreparedReport prepare(const Layout& layout, const Rows& rows) { return Pass(layout, rows).run(); }

}  // namespace reportengine
