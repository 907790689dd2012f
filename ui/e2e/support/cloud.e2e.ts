// The harness itself: a service that crashes when stopped must fail the test
// that stopped it, and one that stops cleanly must not.
import { describe, expect, it } from 'vitest';
import { CloudService } from './cloud';
import { crashingBinDir } from './paths';

describe('stopping the cloud service', () => {
  it('passes when the service ends by itself with status 0', async () => {
    const cloud = new CloudService();
    await cloud.start();
    expect((await fetch(`${cloud.baseUrl}/q/health/live`)).status).toBe(200);
    await expect(cloud.dispose()).resolves.toBeUndefined();
  });

  it('fails when the service crashes on SIGTERM', async () => {
    const cloud = new CloudService({ binDir: crashingBinDir });
    await cloud.start();
    await expect(cloud.dispose()).rejects.toThrow(/pantrova-cloud was killed by SIGSEGV when stopped/);
  });

  it('changes a setting and a feature of the running service and refuses what the service refuses', async () => {
    const cloud = new CloudService();
    try {
      await cloud.start();
      await expect(cloud.setSetting('printMode', 'BROWSER')).resolves.toBeUndefined();
      await expect(cloud.setFeature('COURSE_FIRING', false)).resolves.toBeUndefined();
      await expect(cloud.setSetting('serviceChargePct', 101)).rejects.toThrow(/A percentage from 0 to 100, or none/);
      await expect(cloud.setSetting('noSuchSetting', 1)).rejects.toThrow(/This setting does not exist/);
    } finally {
      await cloud.dispose();
    }
  });

  it('plays the guests: a table call and a UPI payment are refused in the service’s words when they cannot be', async () => {
    const cloud = new CloudService();
    try {
      await cloud.start();
      await expect(cloud.tableCall('T5', 'WATER')).resolves.toBeUndefined();
      await expect(cloud.upiPay('INV-99999')).rejects.toThrow(/No bill has the number or id INV-99999/);
      await expect(cloud.walletOtp('9765432108')).rejects.toThrow(/No wallet OTP is waiting for 9765432108/);
      await expect(cloud.sentBills()).resolves.toEqual([]);
    } finally {
      await cloud.dispose();
    }
  });

  it('restarts behind the same address', async () => {
    const cloud = new CloudService();
    try {
      await cloud.start();
      const address = cloud.baseUrl;
      await cloud.restart();
      expect(cloud.baseUrl).toBe(address);
      expect((await fetch(`${address}/q/health/live`)).status).toBe(200);
      await cloud.stop();
      await expect(fetch(`${address}/q/health/live`)).rejects.toThrow();
    } finally {
      await cloud.dispose();
    }
  });
});
