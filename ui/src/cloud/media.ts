// Addresses of uploaded pictures: the service's upload paths are rebuilt on
// the client's own base URL (the service may name another host), with the
// width the screen wants.

const UPLOAD_PATH = '/api/v1/uploads/files/';
// A scheme and host (or a protocol-relative host) in front of the upload path.
const ABSOLUTE_UPLOAD = /^(?:[a-z][a-z0-9+.-]*:)?\/\/[^/?#]*(\/api\/v1\/uploads\/files\/.*)$/i;

function uploadPath(url: string): string | null {
  const path = url.startsWith(UPLOAD_PATH) ? url : ABSOLUTE_UPLOAD.exec(url)?.[1];
  return path ? path.split(/[?#]/, 1)[0]! : null;
}

export function mediaUrl(baseUrl: string, url: string | null | undefined, width?: number): string | null {
  if (!url) return null;
  const path = uploadPath(url);
  if (path === null) return url;
  const widthQuery = width !== undefined && Number.isFinite(width) ? `?w=${Math.round(width)}` : '';
  return `${baseUrl.replace(/\/+$/, '')}${path}${widthQuery}`;
}
