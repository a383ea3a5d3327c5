#!/usr/bin/env python3
"""A TCP relay that can cut its clients off while the server keeps their
connections, as a network fault seen from one side only does.

    cut_proxy.py LISTEN_HOST UPSTREAM_HOST PORT

SIGUSR1 closes every client connection of the moment; the matching server
connections stay open and silent (never read, never closed) until the relay
ends. New connections are relayed as before.
"""
import selectors
import signal
import socket
import sys

listen_host, upstream_host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
listener = socket.create_server((listen_host, port))
selector = selectors.DefaultSelector()
selector.register(listener, selectors.EVENT_READ)
peers = {}  # socket -> the socket its bytes go to
clients = set()
held = []  # server ends of cut connections, kept open
cut_requested = False


def request_cut(*_):
    global cut_requested
    cut_requested = True


def drop(sock):
    other = peers.pop(sock, None)
    for s in (sock, other):
        if s is None:
            continue
        peers.pop(s, None)
        clients.discard(s)
        selector.unregister(s)
        s.close()


def cut():
    for client in list(clients):
        server = peers.pop(client)
        peers.pop(server, None)
        selector.unregister(client)
        selector.unregister(server)
        clients.discard(client)
        client.close()
        held.append(server)
    print("cut: %d held" % len(held), flush=True)


signal.signal(signal.SIGUSR1, request_cut)
while True:
    if cut_requested:
        cut_requested = False
        cut()
    for key, _ in selector.select(timeout=0.1):
        sock = key.fileobj
        if sock is listener:
            client, _ = listener.accept()
            try:
                server = socket.create_connection((upstream_host, port), timeout=5)
            except OSError:
                client.close()
                continue
            peers[client], peers[server] = server, client
            clients.add(client)
            selector.register(client, selectors.EVENT_READ)
            selector.register(server, selectors.EVENT_READ)
            continue
        if sock not in peers:
            continue
        try:
            data = sock.recv(65536)
        except OSError:
            data = b""
        if not data:
            drop(sock)
            continue
        try:
            peers[sock].sendall(data)
        except OSError:
            drop(sock)
