#include "TestHttpServer.h"

#include <QNetworkProxyFactory>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace decant::test {
namespace {

// A self-signed certificate for 127.0.0.1, itunes.apple.com and
// music.apple.com, valid from 2000 to 2199. It exists only for these tests;
// its key protects nothing.
constexpr char certificatePem[] = R"(-----BEGIN CERTIFICATE-----
MIIBjDCCATKgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjE5OTEyMzEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABLLXK1uiUJEWWzOB
DWpf+Lz6yLcRn9f96REGcOwcSxCQOgvEx4C/HAWvxqvSv6UZkRnEoYu1SWl+O26m
hnj3MumjczBxMDIGA1UdEQQrMCmHBH8AAAGCEGl0dW5lcy5hcHBsZS5jb22CD211
c2ljLmFwcGxlLmNvbTAPBgNVHRMBAf8EBTADAQH/MAsGA1UdDwQEAwIChDAdBgNV
HQ4EFgQU+CSkBCxnQPIRjMm2Gokw3ARzcXIwCgYIKoZIzj0EAwIDSAAwRQIgB0ox
rflmHI3wvQKYdHuV/XoMg45bdL4fXxNFt/ofhtkCIQDPjxbsFGR0bH1+DEmNMULm
9dCRumGc/+GMuVQR4TojRQ==
-----END CERTIFICATE-----)";
constexpr char keyPem[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgX5KdJjERwyYK2G1P
5HYl3jZVdv/0UsIjxqnE3+/hbcChRANCAASy1ytbolCRFlszgQ1qX/i8+si3EZ/X
/ekRBnDsHEsQkDoLxMeAvxwFr8ar0r+lGZEZxKGLtUlpfjtupoZ49zLp
-----END PRIVATE KEY-----)";

QSslConfiguration serverTlsConfiguration() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(TestHttpServer::certificate());
    configuration.setPrivateKey(QSslKey(QByteArray(keyPem), QSsl::Ec));
    return configuration;
}

// Hands each connection out as a TLS socket that speaks plain text until a
// proxy's tunnel is open.
class TunnellingServer final : public QTcpServer {
protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        if (socket->setSocketDescriptor(descriptor)) {
            addPendingConnection(socket);
        } else {
            delete socket;
        }
    }
};

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

QByteArray statusAndHeaders(const CannedResponse& response, std::optional<qint64> length) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      reasonPhrase(response.status) + "\r\nConnection: close\r\n";
    if (length) {
        head += "Content-Length: " + QByteArray::number(*length) + "\r\n";
    }
    if (!response.headers.contains("Content-Type:")) {
        head += "Content-Type: text/html; charset=utf-8\r\n";
    }
    return head + response.headers + "\r\n";
}

RecordedRequest parseRequest(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    RecordedRequest request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const qsizetype colon = lines[index].indexOf(':');
        if (colon > 0) {
            request.headers.append(
                {lines[index].left(colon), lines[index].mid(colon + 1).trimmed()});
        }
    }
    return request;
}

} // namespace

CannedResponse CannedResponse::page(QByteArray body, int status, QByteArray headers) {
    CannedResponse response;
    response.status = status;
    response.body = std::move(body);
    response.headers = std::move(headers);
    return response;
}

CannedResponse CannedResponse::redirect(const QUrl& location) {
    return page({}, 302, "Location: " + location.toEncoded() + "\r\n");
}

CannedResponse CannedResponse::withKind(Kind kind, QByteArray body) {
    CannedResponse response = page(std::move(body));
    response.kind = kind;
    return response;
}

QByteArray RecordedRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

TestHttpServer::TestHttpServer(Transport transport)
    : transport_(transport) {
    if (transport == Transport::Tls) {
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(serverTlsConfiguration());
        server_ = std::move(server);
    } else if (transport == Transport::Proxy) {
        server_ = std::make_unique<TunnellingServer>();
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    // Emitted once a connection is ready: for TLS, after the handshake.
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (server_->hasPendingConnections()) {
            accept(server_->nextPendingConnection());
        }
    });
    EXPECT_TRUE(server_->listen(QHostAddress::LocalHost, 0))
        << server_->errorString().toStdString();
}

TestHttpServer::~TestHttpServer() = default;

QSslCertificate TestHttpServer::certificate() {
    return QSslCertificate(QByteArray(certificatePem));
}

void TestHttpServer::serve(const QByteArray& path, CannedResponse response) {
    responses_.insert(path, std::move(response));
}

QUrl TestHttpServer::url(const QByteArray& path) const {
    const QByteArray scheme = transport_ == Transport::Tls ? "https" : "http";
    return QUrl::fromEncoded(scheme + "://127.0.0.1:" + QByteArray::number(server_->serverPort()) +
                             path);
}

QByteArray TestHttpServer::proxyAddress() const {
    return "http://127.0.0.1:" + QByteArray::number(server_->serverPort());
}

QNetworkProxy TestHttpServer::proxy() const {
    return QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                         server_->serverPort());
}

QList<RecordedRequest> TestHttpServer::requestsFor(const QByteArray& host,
                                                   const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : requests_) {
        const qsizetype query = request.target.indexOf('?');
        if (request.host == host && request.target.left(query) == path) {
            found.append(request);
        }
    }
    return found;
}

// What one connection has received, and for a proxy the host it poses as.
struct TestHttpServer::Connection {
    QByteArray received;
    QByteArray host;
};

void TestHttpServer::accept(QTcpSocket* socket) {
    socket->setParent(this); // sockets stay open until the server goes
    auto connection = std::make_shared<Connection>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, connection] {
        QByteArray& received = connection->received;
        if (received.contains("\r\n\r\n")) {
            socket->readAll(); // answered already
            return;
        }
        received.append(socket->readAll());
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        RecordedRequest request = parseRequest(received.left(end));
        if (transport_ == Transport::Proxy && connection->host.isEmpty()) {
            connection->host = request.target.left(request.target.lastIndexOf(':'));
            openTunnel(socket, *connection);
            return;
        }
        request.host = connection->host;
        requests_.append(request);
        answer(socket, responseFor(request));
    });
}

// The client asked the proxy to CONNECT: it answers for the host itself.
void TestHttpServer::openTunnel(QTcpSocket* socket, Connection& connection) {
    const auto refusal = responses_.constFind(connection.host);
    if (refusal != responses_.cend()) {
        answer(socket, *refusal);
        return;
    }
    connection.received.clear();
    socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
    auto* tls = static_cast<QSslSocket*>(socket);
    tls->setSslConfiguration(serverTlsConfiguration());
    tls->startServerEncryption();
}

CannedResponse TestHttpServer::responseFor(const RecordedRequest& request) const {
    const qsizetype query = request.target.indexOf('?');
    const QByteArray path = query < 0 ? request.target : request.target.left(query);
    return responses_.value(request.host + path, CannedResponse::page("no such page", 404));
}

void TestHttpServer::answer(QTcpSocket* socket, const CannedResponse& response) {
    switch (response.kind) {
    case CannedResponse::Kind::Silence:
        return;
    case CannedResponse::Kind::Hangup:
        socket->disconnectFromHost();
        return;
    case CannedResponse::Kind::Page:
        socket->write(statusAndHeaders(response, response.body.size()) + response.body);
        socket->disconnectFromHost(); // after the bytes are written
        return;
    case CannedResponse::Kind::Stall:
        socket->write(statusAndHeaders(
                          response, response.declaredLength.value_or(response.body.size() + 1024)) +
                      response.body);
        return;
    case CannedResponse::Kind::Stream:
        socket->write(statusAndHeaders(response, response.declaredLength));
        stream(socket, response.streamSize);
        return;
    case CannedResponse::Kind::Trickle: {
        socket->write(statusAndHeaders(response, response.declaredLength));
        auto* drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
        drip->start(10);
        return;
    }
    }
}

// Keeps a little ahead of the client instead of queueing the whole body, so
// that bytesStreamed() shows how much the client actually let through.
void TestHttpServer::stream(QTcpSocket* socket, qint64 size) {
    static const QByteArray filler(64 * 1024, 'x');
    auto remaining = std::make_shared<qint64>(size);
    auto feed = [this, socket, remaining] {
        while (*remaining > 0 && socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < 4 * filler.size()) {
            const qint64 count = std::min(*remaining, qint64(filler.size()));
            socket->write(filler.constData(), count);
            *remaining -= count;
            bytesStreamed_ += count;
        }
        if (*remaining == 0 && socket->state() == QAbstractSocket::ConnectedState) {
            socket->disconnectFromHost();
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, this, feed);
    feed();
}

ProxiedStore::ProxiedStore()
    : usedSystemProxies_(QNetworkProxyFactory::usesSystemConfiguration()) {
    QNetworkProxy::setApplicationProxy(server.proxy());
    trustCertificate(true);
}

ProxiedStore::~ProxiedStore() {
    QSslConfiguration::setDefaultConfiguration(formerTls_);
    QNetworkProxy::setApplicationProxy(formerProxy_);
    QNetworkProxyFactory::setUseSystemConfiguration(usedSystemProxies_);
}

void ProxiedStore::trustCertificate(bool trusted) {
    QSslConfiguration configuration = formerTls_;
    if (trusted) {
        configuration.addCaCertificate(TestHttpServer::certificate());
    }
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace decant::test
