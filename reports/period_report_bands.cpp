/*
 * Builds the page, bands and elements that the four period reports share, so that their layouts
 * line up. periodLayout makes the page with an empty title band and the page-number footer, and
 * takes the title group from titleGroup as its first group. Each report then adds keyGroup groups
 * with subtotalBand footers, a totalBand for the whole report and a detailBand of fields and
 * expressions. Sizes are in millimetres on a 190 mm body, and every report's columns add up to
 * that width.
 */
#include "reports/period_report_bands.h"

#include "reportengine/format.h"

namespace reports {

using namespace reportengine;

namespace {

const QColor titleShade(244, 244, 244);
const QColor firstLevelShade(224, 224, 224);
const QColor totalShade(220, 220, 220);
const QColor totalBoxShade(239, 239, 239);

// The title group's header is titleHeight plus headingHeight, 6+5=11: the shaded title line on top
// and the headings below it.
constexpr double titleHeight = 6;
constexpr double headingHeight = 5;
constexpr double rowHeight = 5;
constexpr double footerHeight = 5.5;
constexpr double totalHeight = 6.5;
constexpr double bodyWidth = 190;

const Font bold{9, true};

Band makeBand(const QString& name, Band::Kind kind, double height, std::vector<Element> elements = {}) {
    Band band;
    band.name = name;
    band.kind = kind;
    band.height = height;
    band.elements = std::move(elements);
    return band;
}

}  // namespace

Layout periodLayout(Group title) {
    Layout layout;
    layout.zoom = Zoom::FitWidth;
    // A title band of height 0 prints nothing; the visible title is the titleLabel element in the
    // header of QRGroup1.
    layout.title = makeBand(QStringLiteral("QRBand1"), Band::Kind::Title, 0);
    layout.groups.push_back(std::move(title));
    Band footer = makeBand(QStringLiteral("QRBand6"), Band::Kind::PageFooter, 6);
    footer.elements.push_back(pageNumber(QStringLiteral("PageNumber"), 176, 14, Align::Left));
    layout.pageFooter = std::move(footer);
    return layout;
}

Group titleGroup(std::vector<Element> headings, Band total) {
    Group group;
    group.header = makeBand(QStringLiteral("QRGroup1"), Band::Kind::GroupHeader, titleHeight + headingHeight);
    group.header.elements.push_back(shade(0, 0, bodyWidth, titleHeight, titleShade));
    // The label starts empty; preparePeriod fills it through setCaption on "titleLabel" before
    // each run.
    Element title = label(QStringLiteral("titleLabel"), 0, bodyWidth, QString(), Align::Left, Font{10, true});
    title.height = titleHeight;
    group.header.elements.push_back(std::move(title));
    for (Element& e : headings) group.header.elements.push_back(std::move(e));
    // A 0.5 mm spacer between the headings and the first keyed group.
    group.children.push_back(makeBand(QStringLiteral("QRChildBand1"), Band::Kind::Child, 0.5));
    group.footer = std::move(total);
    return group;
}

Element heading(double x, double width, const QString& text) {
    // The label takes its text as its name, and heading places it at y 6, just under the shaded
    // title line.
    Element e = label(text, x, width, text, Align::Left, bold);
    e.y = titleHeight;
    return e;
}

Group keyGroup(const QString& name, const QString& field, bool shaded, Band footer) {
    Group group;
    // 5.5 mm high: a 5 mm row plus 0.5 mm.
    group.header = makeBand(name, Band::Kind::GroupHeader, rowHeight + 0.5);
    if (shaded) group.header.shading = firstLevelShade;
    group.header.elements.push_back(reportengine::field(field, 0, bodyWidth, field, Align::Left, Font{10, true}));
    // The key captures the field name by value, so the closure outlives the argument; a new key
    // value starts a new group.
    group.key = [field](const RowView& row) { return row.value(field); };
    group.footer = std::move(footer);
    return group;
}

Band subtotalBand(const QString& name, std::vector<Element> sums) {
    return makeBand(name, Band::Kind::GroupFooter, footerHeight, std::move(sums));
}

Element subtotal(const QString& band, double x, double width, const QString& field, const QString& mask) {
    // Elements are named band.field, such as "QRBand4.summa"; true makes the sum start again after
    // its band.
    Element e = sum(band + u'.' + field, x, width, field, true, Align::Center, bold);
    e.mask = mask;
    return e;
}

Band totalBand(double labelX, std::vector<Element> sums) {
    // The total band's name is fixed, and total() names its sums "QRBand2.field" to match it.
    Band band = makeBand(QStringLiteral("QRBand2"), Band::Kind::GroupFooter, totalHeight);
    band.shading = totalShade;
    // Everything on the band sits inside its boxes' top and bottom edges.
    Element caption = label(QStringLiteral("Итого:"), labelX, 20, QStringLiteral("Итого:"), Align::Left, bold);
    // The caption runs from 0.5 to 6.0 mm, inside the 6.5 mm band, which leaves 0.5 mm of the
    // band's shade above and below.
    caption.y = 0.5;
    caption.height = totalHeight - 1;
    band.elements.push_back(std::move(caption));
    for (Element& e : sums) {
        // Each box copies its sum's x and width, so it takes only the sum's position into account;
        // it is added to the band before the sum it frames.
        Element box = shade(e.x, 0.5, e.width, totalHeight - 1, totalBoxShade);
        band.elements.push_back(box);
        e.y = 0.5;
        e.height = totalHeight - 1;
        band.elements.push_back(std::move(e));
    }
    return band;
}

Element total(double x, double width, const QString& field, const QString& mask) {
    // false: the report total keeps running across groups and is never reset.
    Element e = sum(QStringLiteral("QRBand2.") + field, x, width, field, false, Align::Center, bold);
    e.mask = mask;
    return e;
}

Element paddedTextField(const QString& field, double x, double width, Align align) {
    return expression(field, x, width, [field](const RowView& row) -> QVariant {
        const QVariant value = row.value(field);
        // A null value goes through unchanged, so an empty column stays null and does not become
        // an empty string.
        if (value.isNull()) return value;
        QString text = value.toString();
        while (text.endsWith(u' ')) text.chop(1);
        return text;
    }, align);
}

Band detailBand(std::vector<Element> elements) {
    return makeBand(QStringLiteral("QRBand5"), Band::Kind::Detail, rowHeight, std::move(elements));
}

QVariant productKindText(const RowView& row) {
    // Only a naimen of zero counts as finished products; any nonzero value prints as blanks.
    return IF(row.number(QStringLiteral("naimen")).isZero(), QStringLiteral("Готовая продукция"),
              QStringLiteral("Заготовки"));
}

QVariant colorText(const RowView& row) {
    const data::Decimal color = row.number(QStringLiteral("color"));
    const data::Decimal one = data::Decimal::fromInteger(1);
    // Zero and negative colours print a single blank and 1 prints " (грунт)"; any other colour N
    // prints its raw value, so 3012 gives " (RAL: 3012)".
    if (color.isNegative() || color.isZero()) return QStringLiteral(" ");
    if (color == one) return QStringLiteral(" (грунт)");
    return QString(QStringLiteral(" (RAL: ") + STR(row.value(QStringLiteral("color"))) + u')');
}

}  // namespace reports
