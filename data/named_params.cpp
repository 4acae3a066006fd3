/*
 * Rewrites SQL with :name parameters into the $1, $2 positional form, leaving quoted text,
 * comments and :: casts as they are. toPositional scans the text once, skips each quoted run or
 * comment with the helpers, and copies the text between parameters in slices. Each distinct name
 * gets the next number in order of first use, and a repeated name reuses its number.
 */
#include "data/named_params.h"

#include "data/statement.h"

namespace data {
namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Index just past the quoted run that starts at i with the quote character q ('' or "" inside).
qsizetype skipQuoted(const QString& s, qsizetype i, QChar q) {
    // A doubled quote is an escaped one and keeps the run open; an unterminated run ends at the
    // end of the text.
    for (++i; i < s.size(); ++i) {
        if (s[i] != q) continue;
        if (i + 1 < s.size() && s[i + 1] == q) { ++i; continue; }
        return i + 1;
    }
    return s.size();
}

qsizetype skipLineComment(const QString& s, qsizetype i) {
    // Returns the index of the newline itself, so the main loop steps onto it next; without a
    // newline the rest of the text is comment.
    const qsizetype end = s.indexOf(u'\n', i);
    return end < 0 ? s.size() : end;
}

qsizetype skipBlockComment(const QString& s, qsizetype i) {
    const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
    return end < 0 ? s.size() : end + 2;
}

}  // namespace

PositionalSql toPositional(const QString& sql) {
    PositionalSql out;
    out.text.reserve(sql.size());
    qsizetype copied = 0;   // sql before this index is in out.text already
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        qsizetype next = i + 1;
        if (c == u'\'' || c == u'"') {
            next = skipQuoted(sql, i, c);
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            next = skipLineComment(sql, i);
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            next = skipBlockComment(sql, i);
        } else if (c == u':' && i + 1 < sql.size() && sql[i + 1] == u':') {
            // Both colons are stepped over together, so in "x::date" the second colon is not read
            // as the start of a parameter named date.
            next = i + 2;  // a cast
        } else if (c == u':' && i + 1 < sql.size() && isNameStart(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNameChar(sql[end])) ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            // For example, "a=:id or b=:id and c=:n" becomes "a=$1 or b=$1 and c=$2" with names id
            // and n.
            qsizetype number = indexOfName(out.names, name);
            if (number < 0) {
                out.names.append(name);
                number = out.names.size() - 1;
            }
            out.text += QStringView(sql).mid(copied, i - copied);
            out.text += u'$' + QString::number(number + 1);
            // Both the scan and the copy mark move past the name, so the name is replaced and the
            // text after it is neither copied twice nor lost.
            copied = i = end;
            continue;
        }
        i = next;
    }
    out.text += QStringView(sql).mid(copied);
    return out;
}

}  // namespace data
