#!/usr/bin/python3
"""renegotiating_tls_server.py CERT KEY ROGUE_CERT ROGUE_KEY

A TLS 1.2 server on a free loopback port, which it prints on its first line, that opens with the
trusted certificate and, once a request has come, renegotiates to present the rogue one (from a
root nobody trusts). Only once that renegotiation is done does it answer, with a readable
calculation reply. It prints "request" for each request that came and "renegotiated" for each
renegotiation a client went through.

Python's own ssl module cannot renegotiate, hence pyOpenSSL (Debian's python3-openssl).
Runs until it is killed.
"""
import select
import socket
import sys
import threading

from OpenSSL import SSL

cert, key, rogue_cert, rogue_key = sys.argv[1:5]


def context(certificate, private_key):
    made = SSL.Context(SSL.TLS_SERVER_METHOD)
    made.set_min_proto_version(SSL.TLS1_2_VERSION)
    made.set_max_proto_version(SSL.TLS1_2_VERSION)  # TLS 1.3 has no renegotiation
    # A full handshake each time: a resumed session would keep the first certificate.
    made.set_options(SSL.OP_NO_TICKET | 0x00010000)  # SSL_OP_NO_SESSION_RESUMPTION_ON_RENEGOTIATION
    made.set_session_cache_mode(SSL.SESS_CACHE_OFF)
    made.use_certificate_file(certificate)
    made.use_privatekey_file(private_key)
    return made


trusted = context(cert, key)
rogue = context(rogue_cert, rogue_key)
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(8)
print(listener.getsockname()[1], flush=True)


def serve(raw):
    tls = SSL.Connection(trusted, raw)
    tls.set_accept_state()
    try:
        request = b""
        while b"\r\n\r\n" not in request:
            request += tls.recv(4096)
        print("request", flush=True)
        tls.set_context(rogue)
        tls.renegotiate()
        tls.do_handshake()  # sends the HelloRequest
        raw.setblocking(False)
        while tls.renegotiate_pending():  # reading drives the client's new handshake
            try:
                tls.recv(4096)
            except SSL.WantReadError:
                select.select([raw], [], [], 1)
        raw.setblocking(True)
        print("renegotiated", flush=True)
        body = b'{"anticipated_scrutiny_end_date":"2030-01-01","procedure":"P"}'
        tls.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body)
        tls.recv(4096)  # until the client closes
    except (OSError, SSL.Error):
        pass
    finally:
        raw.close()


while True:
    connection, _ = listener.accept()
    threading.Thread(target=serve, args=(connection,), daemon=True).start()
