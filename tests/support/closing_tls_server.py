#!/usr/bin/env python3
"""closing_tls_server.py CERT KEY MODE

A TLS server on a free loopback port, which it prints on its first line, for the ways of ending a
connection that Qt's own server socket cannot produce. Every response carries a
readable calculation reply whose end date says which connection it came on ("1", "2", ...).

  notify-open  answers HTTP/1.0 without a length, ends TLS with close_notify, keeps TCP open
  cut          answers HTTP/1.0 without a length, ends TCP without close_notify
  idle-notify  answers HTTP/1.1 with a length and keeps the connection; a moment later, while it
               is idle, ends TLS with close_notify and keeps TCP open

Runs until it is killed; each connection is held open for 30 s at most.
"""
import socket
import ssl
import sys
import threading
import time

cert, key, mode = sys.argv[1:4]
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(8)
print(listener.getsockname()[1], flush=True)


def reply(number):
    return b'{"anticipated_scrutiny_end_date":"%d","procedure":"P"}' % number


def serve(raw, number):
    tls = None
    try:
        tls = context.wrap_socket(raw, server_side=True)
        request = b""
        while b"\r\n\r\n" not in request:
            more = tls.recv(4096)
            if not more:
                return
            request += more
        if mode == "idle-notify":
            body = reply(number)
            tls.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body)
            time.sleep(0.2)
            tls.unwrap()
        else:
            tls.sendall(b"HTTP/1.0 200 OK\r\n\r\n" + reply(number))
            time.sleep(0.2)
            if mode == "cut":
                tls.shutdown(socket.SHUT_WR)  # the plain socket's end, no close_notify
            else:
                tls.unwrap()
        time.sleep(30)
    except (OSError, ssl.SSLError):
        pass
    finally:
        (tls or raw).close()


for number in range(1, 1000):
    connection, _ = listener.accept()
    threading.Thread(target=serve, args=(connection, number), daemon=True).start()
