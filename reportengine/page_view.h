#pragma once

#include <QAbstractScrollArea>
#include <vector>

namespace reportengine {

struct PreparedReport;

// The pages of a prepared report one under another on a grey desk, at a zoom. A page is painted
// only when it comes into sight, and only the part of it in sight: a year's report shows its
// first page at once, however many pages follow.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // How the zoom follows the view's size: the page's width fills the view, or the whole page
    // stands in it, or the zoom stays where the user put it.
    enum class Fit { Width, WholePage, None };

    explicit PageView(QWidget* parent = nullptr);

    // Shows `report`, which the caller keeps, from its first page; nullptr shows nothing.
    void setReport(const PreparedReport* report);

    int pageCount() const;
    // The page being read, 0-based: the one turned to, or the one at the top of the view.
    int currentPage() const { return current_; }
    // Brings page `page` (clamped to the report) to the top of the view.
    void setCurrentPage(int page);

    double zoom() const { return zoom_; }   // screen pixels per millimetre of paper
    Fit fit() const { return fit_; }
    void setFit(Fit fit);
    void zoomIn();
    void zoomOut();

    // How often each page has been painted since the report was set.
    const std::vector<int>& paintCounts() const { return paintCounts_; }

signals:
    void currentPageChanged(int page);
    void zoomChanged(double zoom);
    void pagePainted(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF pageSize() const;           // in screen pixels
    double pitch() const;              // from one page's top to the next one's
    QRectF pageRect(int page) const;   // in the viewport
    int pageAt(double viewportY) const;
    void setZoomKeepingPage(double zoom);
    void applyFit();
    void updateScrollBars();
    void setCurrent(int page);

    const PreparedReport* report_ = nullptr;
    double zoom_ = 2;
    Fit fit_ = Fit::WholePage;
    int current_ = 0;
    bool turning_ = false;   // the view scrolls because a page was turned to, not by the user
    std::vector<int> paintCounts_;
};

}  // namespace reportengine
