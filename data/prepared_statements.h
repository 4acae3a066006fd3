#pragma once

#include <QByteArray>
#include <QHash>

namespace data {

// The statements one server session holds prepared, by their text: a statement sent many times
// in one shape is parsed and planned once and then only executed with its values.
//
// A prepared statement lives as long as its session, whatever becomes of the transaction it was
// prepared in, so only a new session (a reconnect, a reset) forgets them all. A preparation the
// server refused or never answered (a failed transaction, a pipeline cut short) is not kept, and
// the text is prepared again the next time. Names are never used twice in a session, so a
// statement the server may still hold can never collide with a new one.
class PreparedStatements {
public:
    // The name the text is prepared under in this session; empty when it is not prepared.
    QByteArray nameOf(const QByteArray& text) const { return names_.value(text); }

    // A name no statement of this session has had.
    QByteArray newName() { return "tabel_" + QByteArray::number(++lastNumber_); }

    // The server answered the preparation of `text` under `name` with success.
    void prepared(const QByteArray& text, const QByteArray& name) { names_.insert(text, name); }

    // A new session holds no prepared statement.
    void forgetAll() { names_.clear(); }

    qsizetype size() const { return names_.size(); }

private:
    QHash<QByteArray, QByteArray> names_;
    quint64 lastNumber_ = 0;
};

}  // namespace data
