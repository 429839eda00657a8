import { processEnv } from "../_shared/http.ts";
import { makeHandler } from "./handler.ts";

Deno.serve(makeHandler(processEnv()));
