/*
 * Moves bytes over one non-blocking socket by trying each operation first and waiting only when it
 * would block. Reads, writes and the TLS handshake share wait, which polls for the direction asked
 * for; the caller then repeats the operation. The deadline is a point in time, not a duration, so
 * retries do not extend it.
 */
#include "store/Transport.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace orbavel::store {

Transport::Transport(int socket, SSL_CTX* tls) : socket(socket) {
    if (tls) {
        ssl = SSL_new(tls);
        if (ssl) SSL_set_fd(ssl, socket);
    }
}

Transport::~Transport() {
    // SSL_set_fd leaves the descriptor with its owner and SSL_free does not close it, so the close
    // below is needed for plain and TLS sockets alike.
    if (ssl) SSL_free(ssl);
    ::close(socket);
}

Transport::Status Transport::wait(short events, Clock::time_point deadline, int wakeFd) {
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return Status::TimedOut;
        pollfd fds[2] = {{socket, events, 0}, {wakeFd, POLLIN, 0}};
        // The cap of a minute keeps the cast to int in range; a longer wait goes round the loop
        // again.
        const int ready = ::poll(fds, wakeFd >= 0 ? 2 : 1, static_cast<int>(std::min<long long>(left, 60000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Status::Failed;
        if (ready == 0) continue;  // the loop checks the deadline again
        if (wakeFd >= 0 && (fds[1].revents & POLLIN)) return Status::Woken;
        // Also reached on a hang-up or socket error, which the caller's repeated operation then
        // reports.
        return Status::Data;
    }
}

bool Transport::handshake(Clock::time_point deadline) {
    if (!ssl) return true;
    while (true) {
        const int result = SSL_accept(ssl);
        if (result == 1) return true;
        const int error = SSL_get_error(ssl, result);
        short events = 0;
        if (error == SSL_ERROR_WANT_READ) events = POLLIN;
        if (error == SSL_ERROR_WANT_WRITE) events = POLLOUT;
        if (events == 0 || wait(events, deadline, -1) != Status::Data) return false;
    }
}

Transport::ReadResult Transport::read(char* buffer, std::size_t size, Clock::time_point deadline, int wakeFd) {
    while (true) {
        short events = POLLIN;
        if (ssl) {
            // Tried before any polling, because OpenSSL may already hold decrypted bytes that poll
            // cannot see on the socket.
            const int n = SSL_read(ssl, buffer, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
            if (n > 0) return {Status::Data, static_cast<std::size_t>(n)};
            const int error = SSL_get_error(ssl, n);
            if (error == SSL_ERROR_ZERO_RETURN) return {Status::Closed};
            if (error == SSL_ERROR_WANT_WRITE) events = POLLOUT;
            else if (error != SSL_ERROR_WANT_READ) return {Status::Failed};
        } else {
            const ssize_t n = ::recv(socket, buffer, size, 0);
            if (n > 0) return {Status::Data, static_cast<std::size_t>(n)};
            if (n == 0) return {Status::Closed};
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return {Status::Failed};
        }
        const Status waited = wait(events, deadline, wakeFd);
        if (waited != Status::Data) return {waited};
    }
}

bool Transport::write(std::string_view first, std::string_view second, Clock::time_point deadline) {
    if (!ssl) return writePlain(first, second, deadline);
    // Small answers go out as one TLS record rather than two.
    if (!second.empty() && first.size() + second.size() <= 16 * 1024) {
        std::string joined;
        joined.reserve(first.size() + second.size());
        joined.append(first).append(second);
        return writeTls(joined, deadline);
    }
    return writeTls(first, deadline) && writeTls(second, deadline);
}

bool Transport::writePlain(std::string_view first, std::string_view second, Clock::time_point deadline) {
    iovec pieces[2] = {{const_cast<char*>(first.data()), first.size()}, {const_cast<char*>(second.data()), second.size()}};
    int index = 0;
    while (index < 2) {
        if (pieces[index].iov_len == 0) {
            ++index;
            continue;
        }
        msghdr message{};
        message.msg_iov = pieces + index;
        message.msg_iovlen = static_cast<std::size_t>(2 - index);
        // With MSG_NOSIGNAL a peer that has gone shows up as an error return, not as a SIGPIPE
        // that would by default end the process.
        const ssize_t sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
            if (wait(POLLOUT, deadline, -1) != Status::Data) return false;
            continue;
        }
        // A send may stop anywhere. With pieces of 100 and 50 bytes and 120 sent, the first is
        // finished, 20 count against the second, and the next round starts 20 bytes into it with
        // 30 to go.
        auto left = static_cast<std::size_t>(sent);
        while (index < 2 && left >= pieces[index].iov_len) {
            left -= pieces[index].iov_len;
            pieces[index].iov_len = 0;
            ++index;
        }
        if (index < 2) {
            pieces[index].iov_base = static_cast<char*>(pieces[index].iov_base) + left;
            pieces[index].iov_len -= left;
        }
    }
    return true;
}

bool Transport::writeTls(std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        // OpenSSL wants a blocked write repeated with the same buffer and length. The view shrinks
        // only after a success, so a retry passes the same arguments; the bytes must stay in place
        // until this returns.
        const int n = SSL_write(ssl, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20)));
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        const int error = SSL_get_error(ssl, n);
        short events = 0;
        if (error == SSL_ERROR_WANT_WRITE) events = POLLOUT;
        if (error == SSL_ERROR_WANT_READ) events = POLLIN;
        if (events == 0 || wait(events, deadline, -1) != Status::Data) return false;
    }
    return true;
}

// The TLS closing alert goes first, as it could not be sent once the socket's write side is shut.
// The read side stays open, so the peer's remaining bytes can still be read.
void Transport::shutdownWrites() {
    if (ssl) SSL_shutdown(ssl);
    ::shutdown(socket, SHUT_WR);
}

}  // namespace orbavel::store
