/*
 * Lays the report's pages in one column on a grey desk. Each page sits a gap below the one before
 * it, and the vertical scroll bar's value is the offset into that column. pageSize, pitch,
 * pageRect and pageAt convert between pages and viewport pixels at the current zoom. The zoom
 * follows the viewport through a fit mode until the user zooms by hand. The current page follows
 * the page at the top of the view while the user scrolls, and is set directly when a page is
 * turned to.
 */
#include "reportengine/page_view.h"

#include "reportengine/painter.h"
#include "reportengine/prepared_report.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace reportengine {

namespace {

constexpr double gap = 16;          // pixels of desk around and between the pages
constexpr double smallestZoom = 0.5;  // pixels per millimetre: an A4 sheet 105 pixels wide
constexpr double largestZoom = 16;
// Each zoom step multiplies or divides by 1.25, so zooming in from 2 gives 2.5, then 3.125.
constexpr double zoomStep = 1.25;

const QColor desk(128, 128, 128);
const QColor shadow(80, 80, 80);

}  // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    // A scroll bar that comes and goes would change the width a page is fitted to, and so itself.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the exposed area with the desk colour itself, so the viewport needs no
    // background fill of its own.
    viewport()->setAutoFillBackground(false);
}

void PageView::setReport(const PreparedReport* report) {
    report_ = report;
    paintCounts_.assign(size_t(pageCount()), 0);
    // A null report, or any zoom other than FitWidth, fits the whole page.
    fit_ = report && report->zoom == Zoom::FitWidth ? Fit::Width : Fit::WholePage;
    // The -1 makes the later setCurrent(0) emit currentPageChanged even when page 0 was already
    // current.
    current_ = -1;
    applyFit();
    setCurrentPage(0);
    viewport()->update();
}

int PageView::pageCount() const { return report_ ? int(report_->pages.size()) : 0; }

void PageView::setCurrentPage(int page) {
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    turning_ = true;
    // The value puts the page's top half a gap below the view's top. At zoom 2 a page 297 mm tall
    // is 594 px, so pitch is 610, and page 3 gives 3*610+8 = 1838. The scroll bar clamps this near
    // the end of the report, which is why turning_ stops scrollContentsBy from picking the page at
    // the top.
    verticalScrollBar()->setValue(int(std::lround(page * pitch() + gap / 2)));
    turning_ = false;
    // The requested page becomes current even when the last pages cannot scroll up to the top.
    setCurrent(page);
}

void PageView::setFit(Fit fit) {
    fit_ = fit;
    applyFit();
}

void PageView::zoomIn() {
    // Zooming by hand leaves the fit modes, so a later resize keeps the chosen zoom.
    fit_ = Fit::None;
    setZoomKeepingPage(zoom_ * zoomStep);
}

void PageView::zoomOut() {
    fit_ = Fit::None;
    setZoomKeepingPage(zoom_ / zoomStep);
}

QSizeF PageView::pageSize() const {
    if (!report_) return {};
    return QSizeF(report_->page.width() * zoom_, report_->page.height() * zoom_);
}

double PageView::pitch() const { return pageSize().height() + gap; }

QRectF PageView::pageRect(int page) const {
    const QSizeF size = pageSize();
    const double contentWidth = size.width() + 2 * gap;
    // A page narrower than the viewport is centred and ignores horizontal scrolling. A wider one
    // starts a gap in and moves with the scroll bar.
    const double left = contentWidth <= viewport()->width() ? (viewport()->width() - size.width()) / 2
                                                             : gap - horizontalScrollBar()->value();
    return QRectF(QPointF(left, gap + page * pitch() - verticalScrollBar()->value()), size);
}

int PageView::pageAt(double viewportY) const {
    const double contentY = viewportY + verticalScrollBar()->value();
    // Subtracting half a gap lets each page own the half gap above it. The result is clamped, so a
    // point below the last page still gives the last page.
    return std::clamp(int(std::floor((contentY - gap / 2) / pitch())), 0, std::max(0, pageCount() - 1));
}

void PageView::setZoomKeepingPage(double zoom) {
    // Fit zooms are clamped too. In a very small viewport the fit formula can even go negative,
    // and it ends at 0.5.
    zoom = std::clamp(zoom, smallestZoom, largestZoom);
    const int page = std::max(0, current_);
    const bool changed = zoom != zoom_;
    zoom_ = zoom;
    // The ranges must follow the new page size before either scroll bar is positioned.
    updateScrollBars();
    // Centres the horizontal position; with no horizontal room the maximum is 0 and the position
    // stays 0.
    horizontalScrollBar()->setValue((horizontalScrollBar()->maximum() + 1) / 2);
    setCurrentPage(page);
    viewport()->update();
    if (changed) emit zoomChanged(zoom_);
}

void PageView::applyFit() {
    if (!report_ || fit_ == Fit::None) {
        updateScrollBars();
        return;
    }
    // With a viewport 500 px wide and a page 210 mm wide, byWidth is (500-32)/210, about 2.23
    // pixels per millimetre.
    const double byWidth = (viewport()->width() - 2 * gap) / report_->page.width();
    const double byHeight = (viewport()->height() - 2 * gap) / report_->page.height();
    setZoomKeepingPage(fit_ == Fit::Width ? byWidth : std::min(byWidth, byHeight));
}

void PageView::updateScrollBars() {
    const QSizeF size = pageSize();
    const int contentWidth = int(std::ceil(size.width() + 2 * gap));
    // This is the top gap plus each page with the gap after it: 3 pages at pitch 610 give 1846 px.
    const int contentHeight = int(std::ceil(pageCount() * pitch() + gap));
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
}

void PageView::setCurrent(int page) {
    if (page == current_) return;
    current_ = page;
    emit currentPageChanged(page);
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    painter.fillRect(exposed, desk);
    if (pageCount() == 0) return;
    // The loop starts a gap higher so that a page whose edge or shadow reaches the exposed top is
    // not missed. The intersection test then skips any page that does not actually touch the
    // exposed rectangle.
    for (int page = pageAt(exposed.top() - gap); page <= pageAt(exposed.bottom()); ++page) {
        const QRectF sheet = pageRect(page);
        if (!sheet.adjusted(0, 0, 3, 3).intersects(exposed)) continue;
        painter.fillRect(sheet.translated(3, 3), shadow);
        painter.fillRect(sheet, Qt::white);
        // Passing the exposed rectangle lets paintPage skip items outside it.
        paintPage(*report_, page, painter, sheet, QRectF(exposed));
        ++paintCounts_[size_t(page)];
        emit pagePainted(page);
    }
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A resize refits the zoom, or with Fit::None only resizes the scroll ranges.
    applyFit();
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y();
    // Any positive or negative delta, however small, makes one full zoom step.
    if (steps > 0) zoomIn();
    else if (steps < 0) zoomOut();
    event->accept();
}

void PageView::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy);
    // A scroll the user makes sets the current page to the page found one gap below the view's
    // top.
    if (!turning_) setCurrent(pageAt(gap));
}

}  // namespace reportengine
