// Prints the canonical JSON dump of a Jet file as read by mdb-reader, the
// reference reader our own reader and writer are checked against.
//
//   node dump.mjs FILE [--password-file F]
//
// The password comes from the first line of F, or else from the environment
// variable MDB_PASSWORD; never from the command line, where others can see it.

import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const args = process.argv.slice(2);
let file;
let passwordFile;
for (let i = 0; i < args.length; ++i) {
    if (args[i] === "--password-file" && i + 1 < args.length) passwordFile = args[++i];
    else if (file === undefined && !args[i].startsWith("--")) file = args[i];
    else {
        console.error(`dump.mjs: unexpected argument ${args[i]}`);
        process.exit(1);
    }
}
if (file === undefined) {
    console.error("usage: node dump.mjs FILE [--password-file F]");
    process.exit(1);
}

let password = process.env.MDB_PASSWORD ?? "";
if (passwordFile !== undefined) password = readFileSync(passwordFile, "utf8").split("\n")[0].replace(/\r$/, "");

const typeNames = { float: "single" };

const pad = (n, w = 2) => String(n).padStart(w, "0");

// mdb-reader turns the stored day count into a Date linearly; take the stored
// number back and read it as Jet does: before 1899-12-30 the fraction still
// counts forward from midnight (-1.25 is 1899-12-29 06:00).
function canonicalDate(date) {
    const days = date.getTime() / 86400000 + 25569;
    let whole = Math.trunc(days);
    let secs = Math.round(Math.abs(days - whole) * 86400);
    if (secs >= 86400) {
        secs -= 86400;
        whole += 1;
    }
    const d = new Date((whole - 25569) * 86400000);
    return (
        `${pad(d.getUTCFullYear(), 4)}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}` +
        `T${pad(Math.floor(secs / 3600))}:${pad(Math.floor(secs / 60) % 60)}:${pad(secs % 60)}`
    );
}

function canonicalValue(type, value) {
    if (value === null || value === undefined) return null;
    switch (type) {
        case "datetime":
            return canonicalDate(value);
        case "binary":
        case "ole":
            return Buffer.from(value).toString("base64");
        case "repid":
            return `{${value.toUpperCase()}}`;
        default:
            return value;  // numbers, booleans, text; currency and numeric are decimal strings already
    }
}

const reader = new MDBReader(readFileSync(file), { password });
const tables = reader.getTableNames().map((name) => {
    const table = reader.getTable(name);
    const columns = table.getColumns();
    const rows = table.getData().map((row) => columns.map((c) => canonicalValue(c.type, row[c.name])));
    return {
        name,
        columns: columns.map((c) => ({ name: c.name, type: typeNames[c.type] ?? c.type, size: c.size })),
        rows,
    };
});
process.stdout.write(JSON.stringify({ tables }) + "\n");
