// Reads every table of a Jet file into memory with mdb-reader, for the
// benchmark that sets our reader against it. Password: MDB_PASSWORD.
//
//   node read-all.mjs FILE

import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const reader = new MDBReader(readFileSync(process.argv[2]), { password: process.env.MDB_PASSWORD ?? "" });
let rows = 0;
for (const name of reader.getTableNames()) rows += reader.getTable(name).getData().length;
process.stdout.write(`${rows}\n`);
