#include "Storage/DatabaseAddress.h"

#include "Options.h"
#include "Text.h"

#include <Poco/Exception.h>
#include <Poco/URI.h>

#include <map>

namespace wexel::receiver {

namespace {

[[noreturn]] void refuse(const std::string &why)
{
    throw UsageError(
        "--database must be an address such as postgresql://user:password@host:5432/name?sslmode=require: "
        + why);
}

/// \a value as the client library reads it. A blank ends a value for the layer before it.
std::string quoted(const std::string &value)
{
    if (value.find(' ') != value.npos)
        refuse("a blank in a value is not possible");
    std::string result = "'";
    for (const char c : value) {
        if (c == '\'' || c == '\\')
            result += '\\';
        result += c;
    }
    return result + "'";
}

std::map<std::string, std::string> valuesOf(const Poco::URI &uri)
{
    // A server that is gone without a word is noticed within some ten seconds, not when TCP gives up.
    std::map<std::string, std::string> values = {{"connect_timeout", "10"},
                                                 {"tcp_user_timeout", "10000"},
                                                 {"keepalives_idle", "5"},
                                                 {"keepalives_interval", "2"},
                                                 {"keepalives_count", "3"}};
    const std::string &user = uri.getUserInfo();
    const std::size_t colon = user.find(':');
    values["user"] = percentDecoded(user.substr(0, colon));
    values["password"] = colon == user.npos ? "" : percentDecoded(user.substr(colon + 1));
    values["host"] = uri.getHost();
    values["port"] = uri.getPort() == 0 ? "" : std::to_string(uri.getPort());
    values["dbname"] = uri.getPath().substr(uri.getPath().starts_with('/') ? 1 : 0);
    for (const auto &[name, value] : uri.getQueryParameters())
        values[name] = value;
    return values;
}

} // namespace

bool isPostgreSqlAddress(const std::string &address)
{
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

std::string connectionOptions(const std::string &address)
{
    if (!isPostgreSqlAddress(address))
        refuse("it must begin with postgresql://");
    try {
        std::string options;
        for (const auto &[name, value] : valuesOf(Poco::URI(address))) {
            if (!value.empty())
                options += (options.empty() ? "" : " ") + name + '=' + quoted(value);
        }
        return options;
    } catch (const Poco::SyntaxException &error) {
        refuse(error.displayText());
    }
}

std::string databaseName(const std::string &address)
{
    const std::map<std::string, std::string> values = valuesOf(Poco::URI(address));
    return "postgresql://" + values.at("host") + '/' + values.at("dbname");
}

} // namespace wexel::receiver
