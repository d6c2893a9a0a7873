// A small stand-in for the web backend's sync endpoint, on 127.0.0.1, for tests: it records every request and
// answers with what the test set. The page's relative addresses are resolved against it, as a browser would
// against the site's origin.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';

export interface StubRequest {
  method: string;
  url: string;
  contentType?: string;
  body: unknown;
}

export interface StubAnswer {
  status?: number;
  body?: unknown;
  /** Sent as it stands instead of `body` as JSON, with this content type (a site without a backend: its page). */
  raw?: { contentType: string; text: string };
}

export interface StubBackend {
  origin: string;
  requests: StubRequest[];
  /** Answers per call; `check` is the GET with "?check=1". */
  answers: { push: StubAnswer; pull: StubAnswer; check: StubAnswer };
  close(): Promise<void>;
}

export async function startStubBackend(): Promise<StubBackend> {
  const requests: StubRequest[] = [];
  const answers: StubBackend['answers'] = {
    push: { body: { success: true, serverUpdatedAt: '2026-01-01T00:00:00.000Z' } },
    pull: { body: {} },
    check: { body: { serverUpdatedAt: '2026-01-01T00:00:00.000Z' } },
  };
  const server: Server = createServer((req, res) => {
    const chunks: Buffer[] = [];
    req.on('data', (c: Buffer) => chunks.push(c));
    req.on('end', () => {
      const text = Buffer.concat(chunks).toString('utf8');
      requests.push({ method: req.method ?? '', url: req.url ?? '', contentType: req.headers['content-type'], body: text ? JSON.parse(text) : undefined });
      const which = req.method === 'POST' ? 'push' : req.url?.includes('check=1') ? 'check' : 'pull';
      const answer = answers[which];
      res.writeHead(answer.status ?? 200, { 'Content-Type': answer.raw?.contentType ?? 'application/json' });
      res.end(answer.raw ? answer.raw.text : answer.body === undefined ? '' : JSON.stringify(answer.body));
    });
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address() as AddressInfo;
  return {
    origin: `http://127.0.0.1:${port}`,
    requests,
    answers,
    close: () => new Promise<void>((resolve, reject) => server.close((err) => (err ? reject(err) : resolve()))),
  };
}
