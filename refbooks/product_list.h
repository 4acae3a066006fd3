#pragma once

#include "data/dataset.h"
#include "refbooks/reference_list.h"

class ProductPickReceiver;
struct Roster;
class DataModule;

// The product list over the shared dataset products: the products in list mode (add, change,
// delete), or a picker of one product for the operation price editor. Products are read from
// accounts_dep.izdel and written to the goods register by the editor ProductEditor.
class ProductList : public refbooks::ReferenceList {
    Q_OBJECT

public:
    explicit ProductList(Roster& roster);

    // Opens the list in list mode from the journal's menu.
    void showAsList();

    // Opens the list to choose one product; the choice goes to `receiver`.
    void showAsPicker(ProductPickReceiver& receiver);

    // The counts the delete asks about: the product's shift records since the cut-off, and its
    // priced operations.
    data::Dataset recordsOfProduct;
    data::Dataset pricesOfProduct;

protected:
    void add() override;
    void change() override;
    void remove() override;
    bool handBackCurrentRow() override;

private:
    // What the user agreed to remove with a product.
    struct Deletion {
        bool product = false;   // nothing at all goes without it
        bool prices = false;
        bool records = false;
    };

    void showEditor();
    void countRecordsAndPrices(qint64 id);
    Deletion askWhatToDelete();
    void deleteProduct(qint64 id, const Deletion& deletion);

    Roster& roster_;
    DataModule& dm_;
    ProductPickReceiver* receiver_ = nullptr;
};
