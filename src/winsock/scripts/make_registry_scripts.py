#!/usr/bin/env python3
"""Writes the eight registry-editor import files of the Winsock repair tool: the stock
Winsock and WinSock2 settings of Windows 2000 ("2KWS", "2KWS2"), Windows XP ("XPWS",
"XPWS2"), Windows 95/98 ("9XWS", "9XWS2") and Windows ME ("MEWS", "MEWS2").

Usage: make_registry_scripts.py OUTPUT_FOLDER
Each script is written as OUTPUT_FOLDER/Stock<name>.reg. The NT scripts are
"Windows Registry Editor Version 5.00" files in UTF-16 (little endian, with a byte-order
mark); the 95-family scripts are "REGEDIT4" files in 8-bit characters.

The catalogs are built from what their entries describe: a protocol catalog entry
("PackedCatalogItem") is the provider's library path in 260 bytes of 8-bit text,
followed by the provider's WSAPROTOCOL_INFOW record; a name-space entry is a set of
values naming the provider library, its identifier, address family and name space.
"""
import os
import struct
import sys
import uuid

MACHINE = "HKEY_LOCAL_MACHINE"
NT_SERVICES = MACHINE + "\\SYSTEM\\CurrentControlSet\\Services"
NINE_X_SERVICES = MACHINE + "\\System\\CurrentControlSet\\Services"

# Value kinds and their script spelling.
class String:
    def __init__(self, text): self.text = text
class ExpandString:
    def __init__(self, text): self.text = text
class MultiString:
    def __init__(self, *texts): self.texts = texts
class Dword:
    def __init__(self, number): self.number = number & 0xFFFFFFFF
class Binary:
    def __init__(self, data): self.data = bytes(data)


def guid_bytes(text):
    return uuid.UUID(text).bytes_le


# Provider identifiers of the transports and name-space providers.
TCPIP = "{E70F1AA0-AB8B-11CF-8CA3-00805F48A192}"
TCPIP6 = "{F9EAB0C0-26D4-11D0-BBBF-00AA006C34E4}"
RSVP = "{9D60A9E0-337A-11D0-BD88-0000C082E69A}"
NETBIOS = "{8D5F1830-C273-11CF-95C8-00805F48A192}"
DNS_NAMESPACE = "{22059D40-7E9E-11CF-AE5A-00AA00A7112B}"
NTDS_NAMESPACE = "{3B2637EE-E580-11CF-A555-00C04FD8D4AC}"
NLA_NAMESPACE = "{6642243A-3BA8-4AA6-BAA5-2E0BD71FDD83}"
PNRP_CLOUD_NAMESPACE = "{03FE89CE-766D-4976-B9C1-BB9BC42C7B4D}"
PNRP_NAME_NAMESPACE = "{03FE89CD-766D-4976-B9C1-BB9BC42C7B4D}"

# Socket constants the catalog records use.
AF_INET, AF_NETBIOS, AF_INET6, AF_UNSPEC = 2, 17, 23, 0
SOCK_STREAM, SOCK_DGRAM, SOCK_RAW, SOCK_SEQPACKET = 1, 2, 3, 5
IPPROTO_TCP, IPPROTO_UDP = 6, 17
NS_DNS, NS_NLA, NS_NTDS, NS_PNRPNAME, NS_PNRPCLOUD = 12, 15, 32, 38, 39
XP1_CONNECTIONLESS = 0x1
XP1_GUARANTEED_DELIVERY = 0x2
XP1_GUARANTEED_ORDER = 0x4
XP1_MESSAGE_ORIENTED = 0x8
XP1_GRACEFUL_CLOSE = 0x20
XP1_EXPEDITED_DATA = 0x40
XP1_SUPPORT_BROADCAST = 0x200
XP1_SUPPORT_MULTIPOINT = 0x400
XP1_QOS_SUPPORTED = 0x2000
XP1_IFS_HANDLES = 0x20000
PFL_MULTIPLE_PROTO_ENTRIES = 0x1
PFL_RECOMMENDED_PROTO_ENTRY = 0x2
PFL_MATCHES_PROTOCOL_ZERO = 0x8
BASE_PROTOCOL = 1

STREAM_FLAGS = (XP1_GUARANTEED_DELIVERY | XP1_GUARANTEED_ORDER | XP1_GRACEFUL_CLOSE |
                XP1_EXPEDITED_DATA | XP1_IFS_HANDLES)
DATAGRAM_FLAGS = (XP1_CONNECTIONLESS | XP1_MESSAGE_ORIENTED | XP1_SUPPORT_BROADCAST |
                  XP1_SUPPORT_MULTIPOINT | XP1_IFS_HANDLES)
RAW_FLAGS = DATAGRAM_FLAGS
SEQPACKET_FLAGS = (XP1_GUARANTEED_DELIVERY | XP1_GUARANTEED_ORDER | XP1_MESSAGE_ORIENTED |
                   XP1_IFS_HANDLES)


class Protocol:
    """One protocol catalog entry: the WSAPROTOCOL_INFOW fields a stock entry sets."""

    def __init__(self, library, name, provider, family, socket_type, protocol, flags,
                 provider_flags=PFL_MATCHES_PROTOCOL_ZERO | PFL_RECOMMENDED_PROTO_ENTRY,
                 sockaddr=(16, 16), max_offset=0, message_size=0):
        self.library, self.name, self.provider = library, name, provider
        self.family, self.socket_type, self.protocol = family, socket_type, protocol
        self.flags, self.provider_flags = flags, provider_flags
        self.sockaddr, self.max_offset, self.message_size = sockaddr, max_offset, message_size

    def packed(self, entry_id):
        path = self.library.encode("cp1252")
        record = struct.pack("<5I", self.flags, 0, 0, 0, self.provider_flags)
        record += guid_bytes(self.provider)
        record += struct.pack("<I", entry_id)
        record += struct.pack("<i7I", BASE_PROTOCOL, *([0] * 7))
        record += struct.pack("<9i", 2, self.family, self.sockaddr[0], self.sockaddr[1],
                              self.socket_type, self.protocol, self.max_offset, 0, 0)
        record += struct.pack("<2I", self.message_size, 0)
        record += self.name.encode("utf-16-le").ljust(512, b"\0")
        assert len(record) == 628
        return path.ljust(260, b"\0") + record


def tcpip_protocols(library):
    return [
        Protocol(library, "MSAFD Tcpip [TCP/IP]", TCPIP, AF_INET, SOCK_STREAM, IPPROTO_TCP,
                 STREAM_FLAGS),
        Protocol(library, "MSAFD Tcpip [UDP/IP]", TCPIP, AF_INET, SOCK_DGRAM, IPPROTO_UDP,
                 DATAGRAM_FLAGS, message_size=65467),
        Protocol(library, "MSAFD Tcpip [RAW/IP]", TCPIP, AF_INET, SOCK_RAW, 0, RAW_FLAGS,
                 provider_flags=PFL_MULTIPLE_PROTO_ENTRIES | PFL_MATCHES_PROTOCOL_ZERO,
                 max_offset=255, message_size=65467),
    ]


def tcpip6_protocols(library):
    return [
        Protocol(library, "MSAFD Tcpip [TCP/IPv6]", TCPIP6, AF_INET6, SOCK_STREAM, IPPROTO_TCP,
                 STREAM_FLAGS, sockaddr=(28, 28)),
        Protocol(library, "MSAFD Tcpip [UDP/IPv6]", TCPIP6, AF_INET6, SOCK_DGRAM, IPPROTO_UDP,
                 DATAGRAM_FLAGS, sockaddr=(28, 28), message_size=65467),
        Protocol(library, "MSAFD Tcpip [RAW/IPv6]", TCPIP6, AF_INET6, SOCK_RAW, 0, RAW_FLAGS,
                 provider_flags=PFL_MULTIPLE_PROTO_ENTRIES | PFL_MATCHES_PROTOCOL_ZERO,
                 sockaddr=(28, 28), max_offset=255, message_size=65467),
    ]


def rsvp_protocols(library):
    return [
        Protocol(library, "RSVP TCP Service Provider", RSVP, AF_INET, SOCK_STREAM, IPPROTO_TCP,
                 STREAM_FLAGS | XP1_QOS_SUPPORTED, provider_flags=PFL_MATCHES_PROTOCOL_ZERO),
        Protocol(library, "RSVP UDP Service Provider", RSVP, AF_INET, SOCK_DGRAM, IPPROTO_UDP,
                 DATAGRAM_FLAGS | XP1_QOS_SUPPORTED, provider_flags=PFL_MATCHES_PROTOCOL_ZERO,
                 message_size=65467),
    ]


def netbios_protocols(library, devices):
    """Two entries (sequenced packets and datagrams) per NetBIOS device; a device's
    protocol number is its LAN adapter number, negated (adapter 0 is 0x80000000)."""
    entries = []
    for lana, device in enumerate(devices):
        protocol = -lana if lana else -0x80000000
        for kind, socket_type, flags, size in (("SEQPACKET", SOCK_SEQPACKET, SEQPACKET_FLAGS, 64000),
                                               ("DATAGRAM", SOCK_DGRAM, DATAGRAM_FLAGS, 64000)):
            entries.append(Protocol(library, "MSAFD NetBIOS [%s] %s %d" % (device, kind, lana),
                                    NETBIOS, AF_NETBIOS, socket_type, protocol, flags,
                                    provider_flags=PFL_MULTIPLE_PROTO_ENTRIES,
                                    sockaddr=(20, 20), message_size=size))
    return entries


def netbt_devices(count, seed):
    """Device names of NetBIOS over TCP/IP bindings, one adapter identifier each."""
    return ["\\Device\\NetBT_Tcpip_{%s}" % str(uuid.uuid5(uuid.NAMESPACE_OID, "%s-%d" % (seed, n))).upper()
            for n in range(count)]


class NameSpace:
    def __init__(self, library, display, provider, family, name_space, version=1,
                 expand=True):
        self.library, self.display, self.provider = library, display, provider
        self.family, self.name_space, self.version, self.expand = family, name_space, version, expand

    def values(self):
        path = ExpandString(self.library) if self.expand else String(self.library)
        return [("LibraryPath", path), ("DisplayString", String(self.display)),
                ("ProviderId", Binary(guid_bytes(self.provider))),
                ("AddressFamily", Dword(self.family)), ("SupportedNameSpace", Dword(self.name_space)),
                ("Enabled", Dword(1)), ("Version", Dword(self.version)),
                ("StoresServiceClassInfo", Dword(0))]


def entry_name(number):
    return "%012d" % number


def winsock2_keys(services, name_spaces, protocols, first_entry_id, serial):
    """The WinSock2 service key with both catalogs."""
    root = services + "\\WinSock2"
    parameters = root + "\\Parameters"
    keys = [(root, []),
            (parameters, [("WinSock_Registry_Version", String("2.0")),
                          ("Current_NameSpace_Catalog", String("NameSpace_Catalog5")),
                          ("Current_Protocol_Catalog", String("Protocol_Catalog9"))])]
    name_catalog = parameters + "\\NameSpace_Catalog5"
    keys.append((name_catalog, [("Serial_Access_Num", Dword(serial)),
                                ("Num_Catalog_Entries", Dword(len(name_spaces)))]))
    keys.append((name_catalog + "\\Catalog_Entries", []))
    for number, provider in enumerate(name_spaces, 1):
        keys.append((name_catalog + "\\Catalog_Entries\\" + entry_name(number), provider.values()))
    protocol_catalog = parameters + "\\Protocol_Catalog9"
    keys.append((protocol_catalog, [("Serial_Access_Num", Dword(serial)),
                                    ("Next_Catalog_Entry_ID", Dword(first_entry_id + len(protocols))),
                                    ("Num_Catalog_Entries", Dword(len(protocols)))]))
    keys.append((protocol_catalog + "\\Catalog_Entries", []))
    for number, protocol in enumerate(protocols, 1):
        keys.append((protocol_catalog + "\\Catalog_Entries\\" + entry_name(number),
                     [("PackedCatalogItem", Binary(protocol.packed(first_entry_id + number - 1)))]))
    return keys


def nt_winsock_keys(transports):
    """The Winsock service key of Windows 2000 and XP with the providers that setup
    migrated to WinSock 2."""
    root = NT_SERVICES + "\\Winsock"
    migration = root + "\\Setup Migration"
    keys = [(root, [("ErrorControl", Dword(1)), ("Start", Dword(3)), ("Type", Dword(4))]),
            (root + "\\Parameters", [("Transports", MultiString("Tcpip"))]),
            (migration, []),
            (migration + "\\Providers", [])]
    for name, provider, library in transports:
        keys.append((migration + "\\Providers\\" + name,
                     [("WinSock 2.0 Provider ID", Binary(guid_bytes(provider))),
                      ("ProviderLibrary", ExpandString(library))]))
    keys.append((migration + "\\Well Known Guids",
                 [(name, String(provider)) for name, provider, _ in transports]))
    return keys


def nine_x_winsock_keys(autodial_library):
    root = NINE_X_SERVICES + "\\Winsock"
    return [(root, []),
            (root + "\\Autodial", [("AutodialDllName32", String(autodial_library)),
                                   ("AutodialFcnName32", String("InternetAutodialCallback"))]),
            (root + "\\Parameters", [("MSTCP", String(""))])]


def nine_x_winsock2_keys(first_entry_id, serial):
    system = "C:\\WINDOWS\\SYSTEM\\"
    protocols = (tcpip_protocols(system + "msafd.dll")[:2] + rsvp_protocols(system + "rsvpsp.dll") +
                 netbios_protocols(system + "msafd.dll", ["\\Device\\NetBT"]))
    name_spaces = [NameSpace(system + "rnr20.dll", "TCP/IP", DNS_NAMESPACE, AF_INET, NS_DNS,
                             expand=False)]
    keys = winsock2_keys(NINE_X_SERVICES, name_spaces, protocols, first_entry_id, serial)
    providers = NINE_X_SERVICES + "\\WinSock2\\Providers"
    keys.append((providers, []))
    for name, provider, library in (("MSAFD Tcpip", TCPIP, "msafd.dll"), ("RSVP", RSVP, "rsvpsp.dll"),
                                    ("MSAFD NetBIOS", NETBIOS, "msafd.dll")):
        keys.append((providers + "\\" + name, [("ProviderId", Binary(guid_bytes(provider))),
                                              ("LibraryPath", String(system + library))]))
    return keys


NT_SYSTEM = "%SystemRoot%\\System32\\"
SCRIPTS = {
    "2KWS": ("nt", nt_winsock_keys([("NetBIOS", NETBIOS, NT_SYSTEM + "msafd.dll"),
                                    ("Tcpip", TCPIP, NT_SYSTEM + "msafd.dll")])),
    "2KWS2": ("nt", winsock2_keys(
        NT_SERVICES,
        [NameSpace(NT_SYSTEM + "rnr20.dll", "Tcpip", DNS_NAMESPACE, AF_INET, NS_DNS),
         NameSpace(NT_SYSTEM + "winrnr.dll", "NTDS", NTDS_NAMESPACE, AF_UNSPEC, NS_NTDS)],
        tcpip_protocols(NT_SYSTEM + "msafd.dll") + rsvp_protocols(NT_SYSTEM + "rsvpsp.dll") +
        netbios_protocols(NT_SYSTEM + "msafd.dll", netbt_devices(3, "2000")),
        1001, 11)),
    "XPWS": ("nt", nt_winsock_keys([("NetBIOS", NETBIOS, NT_SYSTEM + "mswsock.dll"),
                                    ("Tcpip", TCPIP, NT_SYSTEM + "mswsock.dll"),
                                    ("Tcpip6", TCPIP6, NT_SYSTEM + "mswsock.dll")])),
    "XPWS2": ("nt", winsock2_keys(
        NT_SERVICES,
        [NameSpace(NT_SYSTEM + "mswsock.dll", "@%SystemRoot%\\system32\\wshtcpip.dll,-60100",
                   DNS_NAMESPACE, AF_INET, NS_DNS),
         NameSpace(NT_SYSTEM + "winrnr.dll", "@%SystemRoot%\\system32\\winrnr.dll,-1000",
                   NTDS_NAMESPACE, AF_UNSPEC, NS_NTDS),
         NameSpace(NT_SYSTEM + "mswsock.dll", "@%SystemRoot%\\System32\\mswsock.dll,-60200",
                   NLA_NAMESPACE, AF_UNSPEC, NS_NLA),
         NameSpace(NT_SYSTEM + "pnrpnsp.dll", "@%SystemRoot%\\system32\\pnrpnsp.dll,-1000",
                   PNRP_CLOUD_NAMESPACE, AF_INET6, NS_PNRPCLOUD),
         NameSpace(NT_SYSTEM + "pnrpnsp.dll", "@%SystemRoot%\\system32\\pnrpnsp.dll,-1001",
                   PNRP_NAME_NAMESPACE, AF_INET6, NS_PNRPNAME)],
        tcpip_protocols(NT_SYSTEM + "mswsock.dll") + tcpip6_protocols(NT_SYSTEM + "mswsock.dll") +
        rsvp_protocols(NT_SYSTEM + "rsvpsp.dll") +
        netbios_protocols(NT_SYSTEM + "mswsock.dll", netbt_devices(15, "xp")),
        1001, 38)),
    "9XWS": ("9x", nine_x_winsock_keys("wininet.dll")),
    "9XWS2": ("9x", nine_x_winsock2_keys(1001, 6)),
    "MEWS": ("9x", nine_x_winsock_keys("rasapi32.dll")),
    "MEWS2": ("9x", nine_x_winsock2_keys(1007, 12)),
}


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def hex_lines(prefix, data):
    """prefix + comma-separated bytes, wrapped as the registry editor wraps them: lines
    of at most 80 characters ending in a backslash, continued after two blanks."""
    pieces = ["%02x" % byte for byte in data]
    lines, line = [], prefix
    for index, piece in enumerate(pieces):
        last = index == len(pieces) - 1
        item = piece + ("" if last else ",")
        if len(line) + len(item) > 78 and line.strip():
            lines.append(line + "\\")
            line = "  "
        line += item
    lines.append(line)
    return lines


def text_bytes(text, unicode):
    return (text.encode("utf-16-le") + b"\0\0") if unicode else (text.encode("cp1252") + b"\0")


def value_lines(name, value, unicode):
    key = quoted(name) + "="
    if isinstance(value, String):
        return [key + quoted(value.text)]
    if isinstance(value, Dword):
        return [key + "dword:%08x" % value.number]
    if isinstance(value, ExpandString):
        return hex_lines(key + "hex(2):", text_bytes(value.text, unicode))
    if isinstance(value, MultiString):
        data = b"".join(text_bytes(text, unicode) for text in value.texts)
        return hex_lines(key + "hex(7):", data + (b"\0\0" if unicode else b"\0"))
    return hex_lines(key + "hex:", value.data)


def script_text(family, keys):
    unicode = family == "nt"
    lines = ["Windows Registry Editor Version 5.00" if unicode else "REGEDIT4", ""]
    for path, values in keys:
        lines.append("[" + path + "]")
        for name, value in values:
            lines.extend(value_lines(name, value, unicode))
        lines.append("")
    text = "\r\n".join(lines) + "\r\n"
    return b"\xff\xfe" + text.encode("utf-16-le") if unicode else text.encode("cp1252")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_registry_scripts.py OUTPUT_FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, (family, keys) in SCRIPTS.items():
        with open(os.path.join(folder, "Stock" + name + ".reg"), "wb") as out:
            out.write(script_text(family, keys))


if __name__ == "__main__":
    main()
