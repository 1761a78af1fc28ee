"""Packs the portable zip the same, byte for byte, wherever and whenever it is built: the entries
in the order given, each dated SOURCE_DATE_EPOCH (the last commit's time), with fixed
permissions and nothing else of the files they come from (no owner, no access times).

    make_zip.py ZIP EPOCH FOLDER SOURCE=NAME...
"""
import sys
import time
import zipfile


def main():
    out, epoch, folder, *files = sys.argv[1:]
    # A zip's dates are local times of day from 1980 on, two seconds apart: UTC here.
    date = time.gmtime(max(int(epoch), 315532800))[:6]
    with zipfile.ZipFile(out, 'w') as archive:
        directory = zipfile.ZipInfo(folder + '/', date)
        directory.external_attr = (0o40755 << 16) | 0x10
        archive.writestr(directory, b'')
        for pair in files:
            source, name = pair.split('=', 1)
            entry = zipfile.ZipInfo(f'{folder}/{name}', date)
            entry.external_attr = 0o100644 << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(source, 'rb') as data:
                archive.writestr(entry, data.read(), compresslevel=9)


if __name__ == '__main__':
    main()
