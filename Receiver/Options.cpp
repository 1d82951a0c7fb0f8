#include "Options.h"

#include "BundleId.h"
#include "RetentionLimits.h"
#include "Storage/DatabaseAddress.h"
#include "WhiteLabeling.h"

#include <Poco/Exception.h>
#include <Poco/NumberParser.h>
#include <Poco/URI.h>
#include <Poco/Util/HelpFormatter.h>
#include <Poco/Util/OptionException.h>
#include <Poco/Util/OptionProcessor.h>
#include <Poco/Util/OptionSet.h>

#include <arpa/inet.h>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace wexel::receiver {

namespace {

using Poco::Util::Option;
using Command = Options::Command;

Poco::Util::OptionSet optionSet()
{
    const auto with = [](const char *name, const char *argument, const char *text) {
        return Option(name, "", text, false).argument(argument);
    };
    Poco::Util::OptionSet set;
    set.addOption(with("data", "DIR", "Folder of the reports; made if it is missing."));
    set.addOption(
        with("database", "URL",
             "In place of --data: the PostgreSQL database, postgresql://user:password@host:5432/name, "
             "of one or many receivers."));
    set.addOption(with("files", "DIR", "With --database: a folder for the files, shared by all receivers."));
    set.addOption(
        with("listen", "HOST:PORT", "Address to listen on (127.0.0.1:8787); port 0 takes a free one."));
    set.addOption(with("client", "ID:SECRET",
                       "A client that may send reports, beside those that were added; may be repeated.")
                      .repeatable(true));
    set.addOption(
        with("clients", "FILE", "File of such clients, one a line: keeps the secrets off the process list."));
    set.addOption(with("admin-password-file", "FILE",
                       "The dashboard's password for the first start; without it, one is printed then."));
    set.addOption(with("tls-cert", "FILE", "Certificate (PEM) with its chain; with --tls-key, serve HTTPS."));
    set.addOption(with("tls-key", "FILE", "The certificate's private key (PEM)."));
    set.addOption(
        with("public-url", "URL", "Address that clients reach this receiver at, if it is another one."));
    set.addOption(with("trusted-proxy", "ADDRESS",
                       "A proxy, or a network of them, whose X-Forwarded-For tells who sends a request; may "
                       "be repeated.")
                      .repeatable(true));
    set.addOption(with("white-labeling", "FILE", "JSON of the branding to offer."));
    set.addOption(
        with("max-age-days", "N", "With retention: reports older than that are removed; 0 for no limit."));
    set.addOption(with("max-megabytes", "N",
                       "With retention: the oldest reports beyond that are removed; 0 for no limit."));
    set.addOption(with("max-file-size", "BYTES", "Largest file that is taken (67108864)."));
    set.addOption(with("max-report-size", "BYTES", "Largest report that is taken (16777216)."));
    set.addOption(with("max-connections", "N", "Connections served at once (256)."));
    set.addOption(with("request-timeout", "SECONDS", "Time in which a whole request must arrive (60)."));
    set.addOption(with("least-rate", "BYTES",
                       "Bytes a second for which a wanted body has more time than that (65536)."));
    set.addOption(with("idle-timeout", "SECONDS", "Time in which a next request must begin (10)."));
    set.addOption(with("token-lifetime", "SECONDS", "Time for which a token is good (2592000)."));
    set.addOption(with("bundle", "BUNDLE_ID",
                       "With client add and client bind: what the client may report for, in place of any; "
                       "may be repeated.")
                      .repeatable(true));
    set.addOption(
        Option("any-bundle", "", "With client bind: the client may report for any bundle id.", false));
    set.addOption(Option("json", "", "With reports: print JSON."));
    set.addOption(Option("help", "", "Print this text."));
    set.addOption(Option("version", "", "Print the version."));
    return set;
}

std::uint64_t number(const std::string &what, const std::string &text, std::uint64_t least,
                     std::uint64_t most)
{
    Poco::UInt64 value = 0;
    if (!Poco::NumberParser::tryParseUnsigned64(text, value) || value < least || value > most)
        throw UsageError(what + " must be a number from " + std::to_string(least) + " to "
                         + std::to_string(most) + ", not \"" + text + "\"");
    return value;
}

void setListen(Options &options, const std::string &text)
{
    const std::size_t colon = text.rfind(':');
    if (colon == text.npos || colon == 0)
        throw UsageError("--listen must be HOST:PORT, for example 127.0.0.1:8787 or [::1]:8787, not \"" + text
                         + "\"");
    options.listenHost = text.substr(0, colon);
    if (options.listenHost.front() == '[' && options.listenHost.back() == ']')
        options.listenHost = options.listenHost.substr(1, options.listenHost.size() - 2);
    options.listenPort
        = static_cast<std::uint16_t>(number("--listen: the port", text.substr(colon + 1), 0, 65535));
}

void setPublicUrl(Options &options, std::string text)
{
    if (!text.ends_with('/'))
        text += '/';
    try {
        const Poco::URI uri(text);
        if ((uri.getScheme() == "http" || uri.getScheme() == "https") && !uri.getHost().empty()
            && uri.getUserInfo().empty() && uri.getQuery().empty() && uri.getFragment().empty()) {
            options.publicUrl = uri.toString(); // the scheme in small letters
            return;
        }
    } catch (const Poco::SyntaxException &) {
    }
    throw UsageError("--public-url must be an address such as https://reports.example.org/, not \"" + text
                     + "\"");
}

void addTrustedProxy(Options &options, const std::string &text)
{
    if (!options.trustedProxies.add(text))
        throw UsageError("--trusted-proxy must be an address or a network such as 10.0.0.0/8, not \"" + text
                         + "\"");
}

std::string checkedBundleId(const std::string &bundleId)
{
    if (const std::string fault = bundleIdFault(bundleId); !fault.empty())
        throw UsageError(fault);
    return bundleId;
}

void apply(Options &options, const std::string &name, const std::string &value)
{
    constexpr std::uint64_t gigabyte = 1024 * 1024 * 1024;
    constexpr std::uint64_t tenYears = 10ULL * 366 * 24 * 3600;
    const auto asNumber = [&](std::uint64_t most) { return number("--" + name, value, 1, most); };
    const auto asInt = [&](std::uint64_t most) { return static_cast<int>(asNumber(most)); };
    const std::map<std::string, std::function<void()>> setters = {
        {"data", [&] { options.place.data = value; }},
        {"database", [&] { options.place.database = value; }},
        {"files", [&] { options.place.files = value; }},
        {"listen", [&] { setListen(options, value); }},
        {"client", [&] { options.clients.add(value); }},
        {"clients", [&] { options.clients.addFromFile(value); }},
        {"admin-password-file", [&] { options.adminPasswordFile = value; }},
        {"tls-cert", [&] { options.certificateFile = value; }},
        {"tls-key", [&] { options.privateKeyFile = value; }},
        {"public-url", [&] { setPublicUrl(options, value); }},
        {"trusted-proxy", [&] { addTrustedProxy(options, value); }},
        {"white-labeling", [&] { options.whiteLabeling = readWhiteLabeling(value); }},
        {"max-file-size", [&] { options.maximumFileSize = asNumber(1024 * gigabyte); }},
        {"max-report-size", [&] { options.maximumReportSize = asNumber(gigabyte / 2); }},
        {"max-connections", [&] { options.maximumConnections = asInt(10000); }},
        {"request-timeout", [&] { options.requestTimeout = asInt(3600); }},
        {"least-rate", [&] { options.leastRate = asNumber(gigabyte); }},
        {"idle-timeout", [&] { options.idleTimeout = asInt(3600); }},
        {"token-lifetime", [&] { options.tokenLifetime = asInt(tenYears); }},
        {"bundle", [&] { options.bundleIds.push_back(checkedBundleId(value)); }},
        {"any-bundle", [&] { options.anyBundle = true; }},
        {"max-age-days", [&] { options.maximumAgeDays = number("--" + name, value, 0, longestRetention); }},
        {"max-megabytes",
         [&] { options.maximumMegabytes = number("--" + name, value, 0, largestRetention >> 20); }},
        {"json", [&] { options.json = true; }},
        {"help", [&] { options.command = Command::Help; }},
        {"version", [&] { options.command = Command::Version; }},
    };
    setters.at(name)();
}

void takeBundleId(Options &options, const std::vector<std::string> &words)
{
    if (words.size() != 2)
        throw UsageError('"' + words.front() + "\" needs one BUNDLE_ID");
    options.bundleId = checkedBundleId(words[1]);
}

void takeClientAction(Options &options, const std::vector<std::string> &words)
{
    const std::string action = words.size() > 1 ? words[1] : "";
    const bool hasId = words.size() == 3;
    const bool isRight = action == "list" ? words.size() == 2
        : action == "add"                 ? words.size() <= 3
                          : (action == "bind" || action == "rotate" || action == "revoke") && hasId;
    if (!isRight)
        throw UsageError("\"client\" needs add [ID], list, bind ID, rotate ID or revoke ID");
    if (action == "bind" && options.bundleIds.empty() != options.anyBundle)
        throw UsageError("\"client bind\" needs either --bundle BUNDLE_ID or --any-bundle");
    options.clientAction = action;
    options.clientId = hasId ? words[2] : "";
}

void takeFile(Options &options, const std::vector<std::string> &words)
{
    if (words.size() != 2 || words[1].empty())
        throw UsageError('"' + words.front() + "\" needs one FILE (or - for a pipe)");
    options.file = words[1];
}

void takeNothing(Options &, const std::vector<std::string> &words)
{
    if (words.size() != 1)
        throw UsageError('"' + words.front() + "\" takes no further words");
}

void takePositional(Options &options, const std::vector<std::string> &words)
{
    using Taker = void (*)(Options &, const std::vector<std::string> &);
    static const std::map<std::string, std::pair<Command, Taker>> commands
        = {{"reports", {Command::Reports, takeNothing}},
           {"archive", {Command::Archive, takeBundleId}},
           {"unarchive", {Command::Unarchive, takeBundleId}},
           {"password", {Command::Password, takeNothing}},
           {"client", {Command::Client, takeClientAction}},
           {"export", {Command::Export, takeFile}},
           {"retention", {Command::Retention, takeBundleId}},
           {"import", {Command::Import, takeFile}},
           {"backup", {Command::Backup, takeFile}}};
    if (words.empty())
        return;
    const auto found = commands.find(words.front());
    if (found == commands.end())
        throw UsageError("Unknown command \"" + words.front() + '"');
    options.command = found->second.first;
    found->second.second(options, words);
}

void checkPlace(const StoragePlace &place)
{
    if (place.data.empty() && place.database.empty())
        throw UsageError("--data DIR is missing: the folder that keeps the reports (or --database URL)");
    if (!place.data.empty() && !place.database.empty())
        throw UsageError("--data and --database exclude each other");
    if (!place.files.empty() && place.database.empty())
        throw UsageError("--files needs --database; with --data the files are in that folder");
    if (!place.database.empty())
        connectionOptions(place.database);
}

/// In any spelling. Poco's reader takes "::" for a fault.
bool isAnyAddress(const std::string &host)
{
    in_addr four = {};
    in6_addr six = {};
    if (::inet_aton(host.c_str(), &four) == 1)
        return four.s_addr == INADDR_ANY;
    return ::inet_pton(AF_INET6, host.c_str(), &six) == 1 && IN6_IS_ADDR_UNSPECIFIED(&six);
}

/// The addresses of files go into reports for good, so they must lead somewhere.
void checkFileAddresses(const Options &options)
{
    if (isAnyAddress(options.listenHost) && options.publicUrl.empty())
        throw UsageError(
            "--listen " + options.listenHost
            + " is no address that anybody could ask: give the one that clients reach this receiver "
              "at, as in --public-url https://reports.example.org/");
}

/// Whoever gives an option expects something of it.
void checkUse(const std::vector<std::string> &names, const std::vector<std::string> &words)
{
    static const std::set<std::string> everybodys = {"data", "database", "files"};
    // All others are the server's.
    static const std::map<std::string, std::set<std::string>> users
        = {{"json", {"reports"}},
           {"bundle", {"client add", "client bind"}},
           {"any-bundle", {"client bind"}},
           {"max-age-days", {"retention"}},
           {"max-megabytes", {"retention"}}};
    std::string command = words.empty() ? "the server" : words.front();
    if (command == "client")
        command += ' ' + words.at(1);
    for (const std::string &name : names) {
        const auto found = users.find(name);
        const bool isUsed = found == users.end() ? words.empty() : found->second.contains(command);
        if (!isUsed && !everybodys.contains(name))
            throw UsageError("--" + name + " does not go with " + command);
    }
}

void check(const Options &options)
{
    if (options.command == Command::Help || options.command == Command::Version)
        return;
    checkPlace(options.place);
    if (options.command != Command::Serve)
        return;
    if (options.certificateFile.empty() != options.privateKeyFile.empty())
        throw UsageError("--tls-cert and --tls-key must be given together");
    checkFileAddresses(options);
}

/// Why \a argument names no option.
std::string namingFault(const Poco::Util::OptionSet &set, const std::string &argument)
{
    const std::string given = argument.substr(0, argument.find('='));
    std::string candidates;
    for (const Option &option : set) {
        const std::string name = "--" + option.fullName();
        if (name.starts_with(given))
            candidates += (candidates.empty() ? "" : " or ") + name;
    }
    return candidates.empty() ? "Unknown option " + given : given + " may be " + candidates;
}

/// Gives \a name and \a value, unless that comes with the next argument. False if \a argument is no option.
bool takeOption(Poco::Util::OptionProcessor &processor, const Poco::Util::OptionSet &set,
                const std::string &argument, std::string &name, std::string &value)
{
    try {
        return processor.process(argument, name, value);
    } catch (const Poco::Util::UnknownOptionException &) {
    } catch (const Poco::Util::AmbiguousOptionException &) {
    }
    throw UsageError(namingFault(set, argument));
}

} // namespace

Options parseOptions(const std::vector<std::string> &arguments)
{
    Options options;
    std::vector<std::string> words;
    std::vector<std::string> names;
    const Poco::Util::OptionSet set = optionSet();
    Poco::Util::OptionProcessor processor(set);
    processor.setUnixStyle(true);
    try {
        for (const std::string &argument : arguments) {
            std::string name;
            std::string value;
            if (!takeOption(processor, set, argument, name, value))
                words.push_back(argument);
            else if (!name.empty()) {
                apply(options, name, value);
                names.push_back(name);
            }
        }
        processor.checkRequired();
    } catch (const Poco::Exception &error) {
        throw UsageError(error.displayText());
    }
    if (options.command == Command::Serve) {
        takePositional(options, words);
        checkUse(names, words);
    }
    check(options);
    return options;
}

std::string usage()
{
    const Poco::Util::OptionSet set = optionSet();
    Poco::Util::HelpFormatter formatter(set);
    formatter.setUnixStyle(true);
    formatter.setAutoIndent();
    formatter.setWidth(100);
    // Not as the usage, whose lines would be indented by the command's length.
    formatter.setCommand(
        "wexel-receiver --data DIR [OPTIONS]\n"
        "       wexel-receiver reports --data DIR [--json]\n"
        "       wexel-receiver archive|unarchive BUNDLE_ID --data DIR\n"
        "       wexel-receiver retention BUNDLE_ID [--max-age-days N] [--max-megabytes N] --data DIR\n"
        "       wexel-receiver client add [ID] [--bundle BUNDLE_ID]... --data DIR\n"
        "       wexel-receiver client bind ID --bundle BUNDLE_ID...|--any-bundle --data DIR\n"
        "       wexel-receiver client list|rotate ID|revoke ID --data DIR\n"
        "       wexel-receiver password --data DIR\n"
        "       wexel-receiver export|import|backup FILE --data DIR\n");
    formatter.setHeader("Receives the bug reports that applications send with the Wexel library.");
    std::ostringstream stream;
    formatter.format(stream);
    return stream.str();
}

} // namespace wexel::receiver
