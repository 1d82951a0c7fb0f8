#include "OptionSet.h"

#include "Options.h"

#include <Poco/Util/HelpFormatter.h>

#include <sstream>

namespace wexel::receiver {

using Poco::Util::Option;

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
