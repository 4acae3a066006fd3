#pragma once

#include <QString>

namespace data { class Connection; }

// Names the run's database session after a successful login, "tabel <version> <host> <role>",
// so that every record written and every month closed says which workstation and role did it.
void nameSessionAfterLogin(data::Connection& connection, const QString& loginWord);
